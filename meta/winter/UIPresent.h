#pragma once
// One gift counter of the home menu (kinds 0 and 1): "collected / required" with a fill, the
// gifts gathered since the last visit flown in as boxes and counted up, the claim marker and beams
// once the kind's prize can be claimed. Its button opens the reward panel or the event panel.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/SoundEffect.h"

class UIPresent : public engine::Component {
public:
    static constexpr float kCountDelay = 0.85f, kCountDelayNoBoxes = 0.7f;

    engine::Event<> onPresentsReceived;  // not raised
    int presentIndex = 0;
    engine::Ref<engine::Text> value;  // "{0} / {1}"
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> beams, claim;
    std::shared_ptr<engine::Template> prefabUI;  // a flying gift box
    engine::Ref<engine::RectTransform> flyRef;
    engine::Ref<engine::GameObject> collect;
    std::shared_ptr<SoundEffect> collectsSfx;
    ENGINE_FIELDS(presentIndex, value, fill, canvasGroup, beams, claim, prefabUI, flyRef, collect, collectsSfx)

    void OnEnable() override;
    void OnDisable() override;

    void CheckGifts();
    void Receive();
    void OnFinishFlying();
    void OnRewarded();
    void OnClick();

    // The number shown, as the count-up has it now (tests).
    int Shown() const { return shown_; }

private:
    void Show(float count, int required);
    void CountUp(int from, int to, int required);

    engine::Subscription rewarded_;
    int shown_ = 0;
};

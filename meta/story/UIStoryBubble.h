#pragma once
// One comic of the story map: bought (viewable), the next one (buyable with puzzle pieces, pulsing
// when they suffice) or later (locked). Comics unlock strictly in order. The bubbles talk to the
// open story screen through two static events.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/anim/ButtonAnimation.h"
#include "screens/widgets/ButtonShake.h"

class UIStoryPage;

class UIStoryBubble : public engine::Component {
public:
    static inline engine::Event<bool, int> onBought;               // success, comic index
    static inline engine::Event<UIStoryBubble*, bool> onShowComic;  // bubble, just unlocked

    engine::Ref<engine::GameObject> lockIcon, lockedBg, unlockedBg, comicIcon, button, beams, notEnough;
    engine::Ref<engine::Button> bgButton;
    engine::Ref<engine::Text> comicId, price;
    engine::Ref<YoYoButton> yoyo;
    ENGINE_FIELDS(lockIcon, lockedBg, unlockedBg, comicIcon, button, beams, notEnough, bgButton, comicId, price, yoyo)

    void Set(UIStoryPage* page, int index, int startingIndex);
    int GetBubbleIndex() const { return _index + _startingIndex; }
    bool IsLocked() const;
    bool IsBuyable() const;
    static bool HasEnough();
    void UpdateState();
    void SetLocked(bool locked, bool buyable, bool hasEnough);
    // The bubble's screen point in 0..1 on both axes, from which the comic viewer grows.
    engine::Vector2 GetPivot() const;

    void OnBuy();
    void OnSelect();
    void OnDisable() override;

private:
    int _index = 0, _startingIndex = 0;
    UIStoryPage* _page = nullptr;
    engine::Ref<ButtonShake> _shake;
};

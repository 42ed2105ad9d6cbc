#pragma once
// A die of the weekly event (UIWeeklyEventDice) and the rolling view that replaces the dice buttons
// while a roll sequence runs (UIWeeklyEventRollingView).
//
// The die is a 3D cube in the screen: it is thrown up tumbling and lands with the rolled face up
// (`outcome` turned to that face, the face's number shown from `numbersParent`). At its landing
// it tells the screen (OnRollDone), so the figure starts to hop, and it is usable again once it
// has settled (OnDiceDone). Main thread only.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIWeeklyEventDice : public engine::Component {
public:
    static constexpr float kLandTime = 0.8f;  // seconds from the throw to the landing
    static constexpr float kSettleTime = 0.4f;

    bool usable = true;
    engine::Ref<engine::Transform> outcome, numbersParent;
    ENGINE_FIELDS(usable, outcome, numbersParent)

    float speed = 1.15f;  // the throw's pace
    std::function<void()> onLanded;

    // The die's landing reports to `landed` (the screen's OnRollDone).
    void Init(std::function<void()> landed) { onLanded = std::move(landed); }
    // `rollType` 0: the die flies from the roll button, 1: from the gems offer, else from the middle.
    void RollDice(int roll, int rollType);
    void OnDiceDone() { usable = true; }
    void SetSpeed(float s);
    void OnDestroy() override;

    // The local Euler angles that put face `roll` on top.
    static engine::Vector3 FaceRotation(int roll);

private:
    engine::Sequence throw_;
};

class UIWeeklyEventRollingView : public engine::Component {
public:
    engine::Ref<engine::Image> dice, spinner;
    engine::Ref<engine::Text> rollsLeft;
    engine::Ref<engine::CanvasGroup> diceLostLabel;
    ENGINE_FIELDS(dice, spinner, rollsLeft, diceLostLabel)

    int diceLeft = 0;
    bool open = false;

    void Show(int amount, bool with_animation);
    void Hide(bool with_animation);
    void RollDice();
    void SpawnDiceLostText(engine::Transform& from);
    bool IsOpen() const { return open; }
    void OnDestroy() override;
};

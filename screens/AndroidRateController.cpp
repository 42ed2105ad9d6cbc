/*
 * Runs the rating dialog from its opening animation to the store page. Start hides the dialog by
 * scaling it to zero, wires the stars and schedules animate; a star press records the rank and
 * repaints the row; the rate button opens the store and schedules Hide. Both delayed calls hold a
 * Ref and do nothing if it no longer yields the panel.
 */
#include "screens/AndroidRateController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "foundation/VorlixKit.h"

void StarScript::refreshState(bool active) {
    for (const auto& state : {activeState, inactiveState})
        if (engine::GameObject* o = state.Get()) o->SetActive(false);
    if (engine::GameObject* chosen = (active ? activeState : inactiveState).Get()) chosen->SetActive(true);
}

std::string AndroidRateController::StoreLink() {
    return "https://play.google.com/store/apps/details?id=" + std::string(kApplicationId);
}

void AndroidRateController::Start() {
    if (engine::GameObject* dialog = popup.Get()) {
        // The scene's scale is kept before it is zeroed, because animate grows the dialog back to
        // it.
        defaultPopupScale = dialog->GetTransform().LocalScale();
        dialog->GetTransform().SetLocalScale({0, 0, 0});
    }
    if (engine::Button* button = rate.Get()) button->SetInteractable(true);
    for (const auto& star : stars)
        if (engine::GameObject* object = star.Get())
            if (auto* button = object->GetComponent<engine::Button>())
                button->onClick.AddListener([this, star] {
                    if (engine::GameObject* pressed = star.Get()) pressedStar(*pressed, true);
                });
    engine::Tweens::DelayedCall(0.25f, [self = engine::Ref<AndroidRateController>(this)] {
        if (AndroidRateController* panel = self.Get()) panel->animate();
    }, true);
}

void AndroidRateController::animate() {
    if (engine::GameObject* dialog = popup.Get()) {
        engine::Transform& t = dialog->GetTransform();
        // Stops a scale tween still running on the dialog, which would otherwise compete with the
        // new one.
        engine::Tweens::Kill(&t);
        t.SetLocalScale({0, 0, 0});
        engine::Tweens::NewSequence().Append(
            engine::TransformTweens::Scale(t, defaultPopupScale, 0.35f).SetEase(engine::Ease::OutElastic, 1, 0.65f));
    }
    if (auto* image = GetComponent<engine::Image>()) image->color = backgroundColor;
    VorlixKit::showCustomRateAppPopup(0);  // asked again; the answer is not used
}

void AndroidRateController::pressedStar(engine::GameObject& star, bool animate) {
    if (engine::Button* button = rate.Get()) button->SetInteractable(true);
    const StarScript* pressed = star.GetComponent<StarScript>();
    // A star without a StarScript counts as 0, which leaves the whole row unlit.
    selectedStars = pressed ? pressed->index : 0;
    if (!animate) return;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::GameObject* object = stars[i].Get())
            if (auto* script = object->GetComponent<StarScript>()) script->refreshState(int(i) < selectedStars);
}

void AndroidRateController::didSelectAndroidRateRate() {
    engine::Device::OpenPage(StoreLink());
    engine::Tweens::DelayedCall(0.5f, [self = engine::Ref<AndroidRateController>(this)] {
        if (AndroidRateController* panel = self.Get()) panel->Hide();
    }, true);
}

void AndroidRateController::Hide() {
    // The callback is emptied before it runs, so a callback that calls Hide again does not run
    // twice.
    if (auto hide = std::exchange(onHide, nullptr)) hide();
    UIPanel::Hide();
}

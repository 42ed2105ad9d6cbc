/*
 * Dresses the preview model and turns it by drag. Drag writes both the angle and the inertia, and
 * once the finger lifts Update spends that inertia, then starts one tween back to the rest angle.
 * The delayed dressing is tied to playerRect too, so killing that transform's tweens also cancels
 * it.
 */
#include "base/collection/UIOutfitsPreview.h"

#include <cmath>

#include "base/collection/UIOutfits.h"
#include "combat/core/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "foundation/Var.h"
#include "level/hero/OutfitDressing.h"

void UIOutfitsPreview::Setup(UIOutfits* screen) { owner = screen; }

void UIOutfitsPreview::UpdateData(bool with_animation) {
    engine::Transform* rect = playerRect.Get();
    if (rect) {
        engine::Tweens::Kill(rect);
        rect->SetLocalScale({1, 1, 1});
    }
    if (!with_animation || !rect) {
        UpdateVariation(with_animation);
        return;
    }
    // With playerRect as its target, a pending call is killed by the next UpdateData, so quick
    // changes dress the model once.
    engine::Tweens::DelayedCall(0.075f, [this] { UpdateVariation(true); }, true).SetTarget(rect);
}

void UIOutfitsPreview::UpdateVariation(bool) {
    engine::GameObject* model = player.Get();
    if (!model) return;
    engine::Animator* animator = model->GetComponentInChildren<engine::Animator>(true);
    if (Weapons* gunSet = model->GetComponentInChildren<Weapons>(true)) {
        gunSet->UpdateWeapon("UI", animator);
        gunSet->DisableGunAnimators();
    }
    if (animator) animator->SetTrigger("SuitChange");
    // The worn outfit is read here, not when the delay began, so the latest choice is the one
    // shown.
    OutfitDressing::Dress(*model, Unlocks::Outfit(Var::GetCharacterVariant()), "UI");
}

void UIOutfitsPreview::OnBeginDrag(engine::PointerEventData&) { BeginDrag(); }
void UIOutfitsPreview::OnDrag(engine::PointerEventData& data) { Drag(data.delta.x); }
void UIOutfitsPreview::OnEndDrag(engine::PointerEventData&) { EndDrag(); }

void UIOutfitsPreview::BeginDrag() {
    if (engine::Transform* rect = playerRect.Get()) {
        engine::Tweens::Kill(rect);
        // Starts from the angle the killed tween had reached, so the model doesn't jump.
        previewRotation = rect->LocalEulerAngles();
    }
    draging = true;
    dragReset = false;
}

void UIOutfitsPreview::Drag(float deltaX) {
    previewRotation.y += deltaX * -0.3f;
    if (engine::Transform* rect = playerRect.Get()) rect->SetLocalEulerAngles(previewRotation);
    // Each movement replaces the last, so the final one sets the spin: 40 points give 200, above
    // the 150 that Update needs, while 30 give exactly 150 and no spin.
    inertia = deltaX * 5;
}

void UIOutfitsPreview::EndDrag() { draging = false; }

void UIOutfitsPreview::Update() {
    if (draging) return;
    engine::Transform* rect = playerRect.Get();
    const float dt = engine::Time::DeltaTime();
    if (std::abs(inertia) > 150) {
        previewRotation.y -= inertia * dt;
        if (rect) rect->SetLocalEulerAngles(previewRotation);
        // Loses a share of itself each frame: at 200 and 1/60 s the model turns 3.3 degrees and
        // about 196.7 is left.
        inertia -= inertia * dt;
        return;
    }
    if (dragReset) return;
    if (rect) engine::TransformTweens::RotateLocal(*rect, {0, kRestAngle, 0}, 0.45f).SetEase(engine::Ease::InOutSine);
    previewRotation = {0, 0, 0};
    // Lets the return tween start once per drag instead of on every frame.
    dragReset = true;
}

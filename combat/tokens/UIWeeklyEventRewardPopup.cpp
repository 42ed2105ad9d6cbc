/*
 * Shows one won prize full screen and lets the player turn it until it is claimed. ShowForReward
 * resets the rotation state, keeps the prize in rwData and fills the matching view; claiming,
 * dragging and the per-frame turn all read rwData afterwards. OnDrag moves previewRotation
 * directly and leaves a throw in inertia, which Turn plays out before easing into a slow idle
 * spin. ApplyRotation is the one place that writes the angles to the model. OnClaimButton starts
 * the flying tokens, hides the popup and then tells its owner.
 */
#include "combat/tokens/UIWeeklyEventRewardPopup.h"

#include <cmath>
#include <string>

#include "combat/core/Weapons.h"
#include "combat/guns/GunVisual.h"
#include "combat/tokens/FlyingTokens.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/QuixUtils.h"
#include "foundation/TransformExtensions.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "level/hero/OutfitDressing.h"

namespace {

void Show(const engine::Ref<engine::CanvasGroup>& group, bool on) {
    if (engine::CanvasGroup* g = group.Get()) g->GetGameObject().SetActive(on);
}

void Label(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.Get()) t->SetText(RewardAmountText(value));
}

// From scale 0 to 1 over 0.45 s after `delay`, elastic.
void PopIn(engine::RectTransform* rect, float delay) {
    if (!rect) return;
    // A pop left over from an earlier opening would fight the new one. The zero scale is set now,
    // so the element stays unseen during the delay.
    engine::Tweens::Kill(rect);
    rect->SetLocalScale({0, 0, 0});
    engine::TransformTweens::Scale(*rect, 1.0f, 0.45f).SetEase(engine::Ease::OutElastic, 1, 2.3f).SetDelay(delay);
}

bool Turns(UIWeeklyEventReward::RewardType kind) {
    return kind == UIWeeklyEventReward::RewardType::OUTFIT || kind == UIWeeklyEventReward::RewardType::WEAPON;
}

}  // namespace

// Puts a default gun in the preview; a later WEAPON prize replaces it, because InitWeapon empties
// the holder first.
void UIWeeklyEventRewardPopup::Awake() { InitWeapon(WeaponType::Akm); }

void UIWeeklyEventRewardPopup::ShowForReward(const RewardData& data) {
    // All three go back to zero together: a leftover target or damping velocity would swing the
    // new prize away from its front view.
    previewRotation = animatedPreviewRotation = rotDampRef = {0, 0, 0};
    inertia = {0, 0};
    rwData = data;
    // Activation comes before the view is filled, so if it runs Awake, the default gun is built
    // first and the prize's gun replaces it.
    GetGameObject().SetActive(true);
    if (engine::CanvasGroup* back = background.Get()) {
        engine::Tweens::Kill(back);
        back->alpha = 0;
        engine::UITweens::Fade(*back, 1.0f, 0.25f);
    }
    PopIn(popup.Get(), 0.25f);
    PopIn(button.Get(), 0.45f);
    for (const auto* group : {&gunGroup, &gemGroup, &cashGroup, &hammerGroup, &outfitGroup}) Show(*group, false);
    // With a requirement of 12 the fallback text reads "12 LAPS COMPLETED". A translation without
    // the placeholder is shown unchanged.
    if (autoSetTitle)
        if (engine::Text* title = titleLabel.Get()) {
            std::string text = VorlixKitLocalizedUIText::SafeGetText("n_laps_completed", "{0} LAPS COMPLETED");
            if (const auto at = text.find("{0}"); at != std::string::npos)
                text.replace(at, 3, std::to_string(data.requirement));
            title->SetText(text);
        }
    switch (data.reward) {
        case RewardType::CASH:
            Show(cashGroup, true);
            Label(cashValue, data.value);
            PlayCatalogueSound(&Sounds::rewardCashPopup);
            break;
        case RewardType::GEMS:
            Show(gemGroup, true);
            Label(gemsValue, data.value);
            PlayCatalogueSound(&Sounds::rewardGemsPopup);
            break;
        case RewardType::WEAPON:
            Show(gunGroup, true);
            InitWeapon(data.weapon);
            PlayCatalogueSound(&Sounds::rewardGunPopup);
            break;
        case RewardType::OUTFIT:
            Show(outfitGroup, true);
            InitOutfit(data.outfit);
            PlayCatalogueSound(&Sounds::rewardCharSkinPopup);
            break;
        default:
            PlayCatalogueSound(&Sounds::rewardCHammersPopup);
            Show(hammerGroup, true);
            Label(hammerValue, data.value);
            break;
    }
    // Puts the zeroed rotation on the model now; otherwise it would keep the last prize's angle
    // until the next turn.
    ApplyRotation();
}

// With autoSetTitle on, call this after ShowForReward, which writes the title itself.
void UIWeeklyEventRewardPopup::OverrideTitleText(std::string_view to) {
    if (engine::Text* title = titleLabel.Get()) title->SetText(to);
}

// The old model is removed only once the new gun is found, so a failed lookup leaves the preview
// as it was.
void UIWeeklyEventRewardPopup::InitWeapon(WeaponType weaponType) {
    const GameResources* catalogue = GameResources::Instance();
    engine::RectTransform* holder = previewParent.Get();
    if (!catalogue || !holder) return;
    const auto it = catalogue->weaponsMap.find(weaponType);
    if (it == catalogue->weaponsMap.end() || !it->second) return;
    TransformExtensions::DestroyAllChildren(*holder);
    // The popup's box: 0.2 x 0.14 of half-size at 1300 (the wand, a long gun, at 1000).
    const float scale = weaponType == WeaponType::Base_wand ? 1000.0f : 1300.0f;
    GunVisual::AddToUI(*it->second, *holder, 0, 0.2f, 0.14f, scale);
}

void UIWeeklyEventRewardPopup::InitOutfit(Unlocks::Outfit outfit) {
    engine::GameObject* model = playerPreview.Get();
    if (!model) return;
    OutfitDressing::Dress(*model, outfit, "UI");
    engine::Animator* animator = model->GetComponentInChildren<engine::Animator>(true);
    if (!animator) animator = model->GetComponent<engine::Animator>();
    Weapons* gunSet = model->GetComponent<Weapons>();
    if (!gunSet) gunSet = model->GetComponentInChildren<Weapons>(true);
    if (!gunSet) gunSet = model->GetComponentInParent<Weapons>();
    if (gunSet) gunSet->UpdateWeapon("UI", animator);
    if (animator) {
        animator->SetFloat("WeaponType", 0);
        animator->SetTrigger("SuitChange");
    }
    // Runs last so that objects added by the dressing or the gun update get the layer too. A
    // negative index means there is no such layer, and the model keeps its own.
    if (const int layer = engine::Layers::NameToLayer("UI"); layer >= 0)
        TransformExtensions::SetLayerRecursively(*model, layer);
}

// Credits nothing itself. The third argument caps the tokens, not the amount: 130 cash over 60
// tokens gives 59 of them 2 each and the last one 12.
void UIWeeklyEventRewardPopup::OnClaimButton() {
    engine::RectTransform* from = rewardSpawnRect.Get();
    if (from) {
        switch (rwData.reward) {
            case RewardType::CASH: FlyingCash::Spawn(rwData.value, *from, 60, -1, 1, false, 1.2f); break;
            case RewardType::HAMMER: FlyingHammer::Spawn(rwData.value, *from, 60, -1, 1, false, 1); break;
            case RewardType::GEMS: FlyingGem::Spawn(rwData.value, *from, 100, 10, 1, false, 1.35f); break;
            default: break;  // a gun or an outfit flies nothing
        }
    }
    // Hidden before the owner and OnClose are called, so either may open the popup for the next
    // prize without this line hiding it again.
    GetGameObject().SetActive(false);
    if (IRewardPopupParent* owner = parent.Get()) owner->OnMapMoveEnd();
    PlayCatalogueSound(&Sounds::TabSwitch);
    if (OnClose) {
        const std::function<void()> close = OnClose;  // it may replace itself
        close();
    }
}

void UIWeeklyEventRewardPopup::OnDrag(engine::PointerEventData& data) {
    // Set for every kind, and it stops Update from turning the preview until OnEndDrag clears it.
    draging = true;
    if (!Turns(rwData.reward)) return;
    // A hero turns about the up axis only and stays upright; a gun also tilts with vertical drags.
    if (rwData.reward == RewardType::OUTFIT) {
        previewRotation.y += data.delta.x * -kDragTurn;
    } else {
        previewRotation.x -= data.delta.y * kDragTurn;
        previewRotation.y -= data.delta.x * kDragTurn;
    }
    const float length = std::sqrt(data.delta.x * data.delta.x + data.delta.y * data.delta.y);
    // Only the direction of the last move counts, not its length: a delta of (3, 4) has length 5
    // and throws at (0.6, 0.8) times kThrow. The zero test avoids dividing by zero.
    inertia = length > 0 ? engine::Vector2{data.delta.x / length, data.delta.y / length} * kThrow : engine::Vector2{0, 0};
    ApplyRotation();
}

void UIWeeklyEventRewardPopup::OnEndDrag(engine::PointerEventData&) { draging = false; }

void UIWeeklyEventRewardPopup::Update() {
    if (!draging) Turn(engine::Time::DeltaTime());
}

// Runs in two phases: while the throw is faster than kInertiaStop it alone turns the preview;
// after that the preview follows the idle spin's target.
void UIWeeklyEventRewardPopup::Turn(float dt) {
    if (!Turns(rwData.reward)) return;
    const bool outfit = rwData.reward == RewardType::OUTFIT;
    // Compares squares, which saves the square root.
    if (inertia.x * inertia.x + inertia.y * inertia.y > kInertiaStop * kInertiaStop) {
        if (!outfit) previewRotation.x -= inertia.y * dt;
        previewRotation.y -= inertia.x * dt;
        ApplyRotation();
        // Loses a share of its speed each step, so it fades smoothly: at dt 0.02 it keeps 98%.
        inertia -= inertia * dt;
        inertiaMoving = true;
        return;
    }
    // Only the target's y advances. Its x stays at 0, so a gun left tilted by a drag settles back
    // to level.
    animatedPreviewRotation.y += (outfit ? kHeroSpin : kGunSpin) * dt;
    // Keeps the angles within one turn and keeps their sign: 725 becomes 5 and -370 becomes -10.
    previewRotation.y = std::fmod(previewRotation.y, 360.0f);
    previewRotation.x = std::fmod(previewRotation.x, 360.0f);
    // On the first step after a throw the target takes the current, already wrapped angle, so the
    // idle spin goes on from there instead of sweeping back to where the target had been.
    if (inertiaMoving) {
        inertiaMoving = false;
        animatedPreviewRotation.y = previewRotation.y;
    }
    // rotDampRef carries the damping velocity from step to step, so it must live as long as the
    // popup's spin.
    previewRotation = QuixUtils::SmoothDampVec3Angle(previewRotation, animatedPreviewRotation, rotDampRef, 1);
    ApplyRotation();
}

// A hero is turned itself, a gun through its holder, so the angle outlives a change of gun model.
// Other kinds have nothing to turn.
void UIWeeklyEventRewardPopup::ApplyRotation() {
    if (rwData.reward == RewardType::OUTFIT) {
        if (engine::GameObject* model = playerPreview.Get()) model->GetTransform().SetLocalEulerAngles(previewRotation);
    } else if (rwData.reward == RewardType::WEAPON) {
        if (engine::RectTransform* holder = previewParent.Get()) holder->SetLocalEulerAngles(previewRotation);
    }
}

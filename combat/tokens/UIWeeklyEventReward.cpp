/*
 * Turns one RewardData into the look of a card. Init sets the whole card at once: the overlay, the
 * one visible view with its label or picture, and the lap count. Guns and outfits are looked up in
 * the GameResources catalogue. SetClaimed later changes the overlay alone. An unset reference
 * skips its own part and the rest is still filled.
 */
#include "combat/tokens/UIWeeklyEventReward.h"

#include <string>

#include "combat/guns/GunVisual.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"
#include "foundation/GameResources.h"
#include "foundation/TransformExtensions.h"

namespace {

void Show(const engine::Ref<engine::CanvasGroup>& group, bool on) {
    if (engine::CanvasGroup* g = group.Get()) g->GetGameObject().SetActive(on);
}

void Label(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.Get()) t->SetText(RewardAmountText(value));
}

}  // namespace

std::string RewardAmountText(int value) { return "+" + std::to_string(value); }

void UIWeeklyEventReward::Init(const RewardData& prize, bool isClaimed) {
    claimed = isClaimed;
    if (engine::CanvasGroup* overlay = claimedOverlay.Get()) {
        // A fade started by SetClaimed may still be running and would overwrite the alpha set
        // here.
        engine::Tweens::Kill(overlay);
        overlay->alpha = isClaimed ? 1.0f : 0.0f;
    }
    data = prize;
    // A card can be filled again with another kind, so the previous view must go first.
    for (const auto* group : {&cashGroup, &gemsGroup, &hammerGroup, &weaponsGroup, &outfitGroup}) Show(*group, false);
    switch (prize.reward) {
        case RewardType::CASH:
            Show(cashGroup, true);
            Label(cashRewardLabel, prize.value);
            break;
        case RewardType::GEMS:
            Show(gemsGroup, true);
            Label(gemsRewardLabel, prize.value);
            break;
        case RewardType::WEAPON:
            Show(weaponsGroup, true);
            InitWeapon(prize.weapon);
            break;
        case RewardType::OUTFIT:
            Show(outfitGroup, true);
            InitOutfit(prize.outfit);
            break;
        // HAMMER lands here, and so does a value outside the enum.
        default:
            Show(hammerGroup, true);
            Label(hammerRewardLabel, prize.value);
            break;
    }
    if (engine::Text* laps = rewardRequirement.Get()) laps->SetText(std::to_string(prize.requirement));
}

void UIWeeklyEventReward::SetClaimed(bool isClaimed, bool with_animation) {
    // Returning here also leaves a fade to the same state running instead of restarting it.
    if (claimed == isClaimed) return;
    claimed = isClaimed;
    engine::CanvasGroup* overlay = claimedOverlay.Get();
    if (!overlay) return;
    engine::Tweens::Kill(overlay);
    const float alpha = isClaimed ? 1.0f : 0.0f;
    if (with_animation) engine::UITweens::Fade(*overlay, alpha, 0.5f);
    else overlay->alpha = alpha;
}

void UIWeeklyEventReward::InitWeapon(WeaponType weap) {
    const GameResources* catalogue = GameResources::Instance();
    engine::Transform* holder = previewParent.Get();
    if (!catalogue || !holder) return;
    const auto it = catalogue->weaponsMap.find(weap);
    if (it == catalogue->weaponsMap.end() || !it->second) return;
    // Cleared only after the lookup succeeded, so a gun without an entry keeps the model already
    // shown.
    TransformExtensions::DestroyAllChildren(*holder);
    GunVisual::AddToUI(*it->second, *holder, 0, kMaxSizeX, kMaxSizeY, kMaxScale);
}

void UIWeeklyEventReward::InitOutfit(Unlocks::Outfit outfit) {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue) return;
    const auto it = catalogue->outfitMap.find(outfit);
    // A missing key and a null entry both end as null and leave the icon as it was.
    const PlayerVariations::PlayerVariant* entry = it == catalogue->outfitMap.end() ? nullptr : it->second;
    if (!entry) return;
    if (engine::Image* icon = outfitIcon.Get()) {
        icon->sprite = entry->ListSprite();
        icon->color = entry->ListTint();
    }
}

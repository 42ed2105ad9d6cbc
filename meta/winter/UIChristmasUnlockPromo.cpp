/*
 * Grants the winter prizes and walks the player through them. CanShow works out which of the two
 * are due and Show picks the first step; when both are due, closing the outfit popup leads to the
 * weapon. Each step unlocks the prize, shows the popup, equips the prize and logs it. Hide is the
 * common end of every path and raises the event the gift counters listen to.
 */
#include "meta/winter/UIChristmasUnlockPromo.h"

#include "engine/ui/UITweens.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/GameResources.h"
#include "foundation/Sounds.h"
#include "foundation/Var.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "level/hero/Player.h"
#include "meta/winter/WinterEvent.h"

namespace {

using Reward = UIWeeklyEventRewardPopup::RewardData;
using Kind = UIWeeklyEventRewardPopup::RewardType;

void PlayAddon() {
    GameResources* resources = GameResources::Instance();
    if (resources && resources->sounds && resources->sounds->christmasPopupAddon)
        resources->sounds->christmasPopupAddon->Play();
}

Player* Hero() {
    engine::GameObject* hero = engine::GameObject::FindWithTag("Player");
    return hero ? hero->GetComponent<Player>() : nullptr;
}

}  // namespace

bool UIChristmasUnlockPromo::CanShow() {
    ChristmasEvent* record = WinterEvent::Record();
    if (!record) return false;
    // Index 0 is the outfit and index 1 the weapon; a prize is due when its requirement is met and
    // it has not been received. Both flags are rewritten on every call.
    _unlockOutfit = !WinterEvent::IsRewardReceived(0) && WinterEvent::CheckRequirementCompleted(*record, 0);
    _unlockWeapon = !WinterEvent::IsRewardReceived(1) && WinterEvent::CheckRequirementCompleted(*record, 1);
    return _unlockOutfit || _unlockWeapon;
}

void UIChristmasUnlockPromo::Show() {
    UIPanel::Show();
    if (UIWeeklyEventRewardPopup* p = popup.Get()) p->autoSetTitle = false;
    if (engine::Image* image = bg.Get()) image->color = {0, 0, 0, 0};
    // Asked again here because Show relies on the two flags being current; with nothing due the
    // panel closes straight away.
    if (!CanShow()) {
        Hide();
        return;
    }
    // A panel object runs its grants once; showing it again does not repeat them.
    if (_unlocksTriggered) return;
    _unlocksTriggered = true;
    // Fades from the clear black set above to 0.7 opacity, in unscaled time so that a paused game
    // does not stop it.
    if (engine::Image* image = bg.Get()) engine::UITweens::Fade(*image, 0.7f, 0.25f).SetUnscaled().SetTarget(this);
    if (_unlockOutfit) ShowOutfit();
    else ShowWeapon();
}

void UIChristmasUnlockPromo::ShowOutfit() {
    UIWeeklyEventRewardPopup* p = popup.Get();
    GameResources* resources = GameResources::Instance();
    // Without the popup or the resources nothing is unlocked, and the panel closes instead of
    // staying open empty.
    if (!p || !resources) return Hide();
    // The unlock comes before the popup, so the prize is owned however the popup ends.
    resources->unlocks.UnlockOutfit(Unlocks::Outfit(WinterEvent::kOutfitPrize), true);
    p->OverrideTitleText(VorlixKitLocalizedUIText::SafeGetText("christmas_event_title", "WINTER EVENT!"));
    p->ShowForReward(Reward(Kind::OUTFIT, Unlocks::Outfit(WinterEvent::kOutfitPrize), 0));
    PlayAddon();
    Var::SetCharacterVariant(WinterEvent::kOutfitPrize);
    // The selection is stored even with no hero in the scene; one that is present is refreshed at
    // once.
    if (Player* hero = Hero()) hero->LoadVariation();
    engine::Ref<UIChristmasUnlockPromo> self(this);
    // Copied now, since a later CanShow rewrites the member and the popup may close long after
    // this.
    const bool gunToo = _unlockWeapon;
    p->OnClose = [self, gunToo] {
        UIChristmasUnlockPromo* panel = self.Get();
        if (!panel) return;
        if (gunToo) panel->ShowWeapon();
        else panel->Hide();
    };
    AnalyticsLogger::LogWinterEventRewarded1();
}

void UIChristmasUnlockPromo::ShowWeapon() {
    UIWeeklyEventRewardPopup* p = popup.Get();
    GameResources* resources = GameResources::Instance();
    if (!p || !resources) return Hide();
    resources->unlocks.UnlockGun(WeaponType(WinterEvent::kGunPrize), true);
    p->ShowForReward(Reward(Kind::WEAPON, WeaponType(WinterEvent::kGunPrize), 0));
    PlayAddon();
    // The new gun also becomes the selected weapon, replacing the player's earlier choice.
    Var::SetInt(Var::selected_weapon, WinterEvent::kGunPrize);
    if (Player* hero = Hero()) hero->UpdateWeapon();
    engine::Ref<UIChristmasUnlockPromo> self(this);
    p->OnClose = [self] {
        if (UIChristmasUnlockPromo* panel = self.Get()) panel->Hide();
    };
    AnalyticsLogger::LogWinterEventRewarded2();
}

void UIChristmasUnlockPromo::Hide() {
    UIPanel::Hide();
    // Raised on every hide, also when nothing was granted, so listeners have to look at the record
    // themselves.
    onChristmasRewardsReceived.Invoke();
}

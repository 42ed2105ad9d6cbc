/*
 * Draws a room's gun and outfit cards with their claimed stamps, and beside them its title, level
 * bar and steps. The list's Setup binds the room, fills the cards while the room is open but not
 * complete, and keeps the currency rewards whose claims count towards the level. UpdateData later
 * compares the room with wasShown to choose between refreshing the cards, setting them up anew and
 * hiding them, and then redraws the level. Each card remembers the claim it last drew, so only a
 * change animates. Setup has to run before UpdateData, which does nothing without a room.
 */
#include "base/UIBaseRewardList.h"

#include <string>

#include "base/Room.h"
#include "base/UIBase.h"
#include "base/collection/UICustomizeCell.h"
#include "engine/core/Log.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"
#include "foundation/GameResources.h"
#include "foundation/VorlixKitLocalizedUIText.h"

namespace {

void SetActive(const engine::Ref<engine::RectTransform>& r, bool active) {
    if (r) r->GetGameObject().SetActive(active);
}

std::string WithValue(std::string pattern, std::string_view value) {
    // Only the first placeholder is replaced: "ROOM {0}" with "3" gives "ROOM 3", and a pattern
    // without one comes back unchanged.
    if (const std::size_t at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

// The gun card's model: the box of the collection's gun cells, a little smaller.
constexpr float kGunSizeX = 0.07f, kGunSizeY = 0.05f, kGunScale = 500;

}  // namespace

// ---- the card ----

void UIBaseReward::Setup(Base::RewardType rewardType, Base::CurrencyType currencyType, int amount, bool isClaimed) {
    // All faces go off first, so a card set up again for another reward doesn't keep its old
    // picture.
    for (const auto* face : {&viewCash, &viewHammers, &viewGems, &viewGun, &viewOutfit}) SetActive(*face, false);
    if (value) value->GetGameObject().SetActive(false);
    switch (rewardType) {
        case Base::RewardType::Gun: SetActive(viewGun, true); break;
        case Base::RewardType::Outfit: SetActive(viewOutfit, true); break;
        case Base::RewardType::Currency:
            if (value) {
                value->GetGameObject().SetActive(true);
                value->SetText(std::to_string(amount));
            }
            // Cash is the fallback for a currency that is neither gems nor hammers.
            SetActive(currencyType == Base::CurrencyType::Gems      ? viewGems
                      : currencyType == Base::CurrencyType::Hammers ? viewHammers
                                                                    : viewCash,
                      true);
            break;
        case Base::RewardType::None: break;
    }
    claimed = isClaimed;
    if (engine::CanvasGroup* overlay = claimedOverlay.Get()) {
        // Setup snaps to the claim state; a stamp animation left running would overwrite the
        // values set here.
        engine::Tweens::Kill(overlay);
        overlay->GetGameObject().SetActive(isClaimed);
        overlay->alpha = isClaimed ? 1.0f : 0.0f;
    }
    if (engine::CanvasGroup* mark = claimedMark.Get()) {
        engine::Tweens::Kill(mark);
        engine::Tweens::Kill(&mark->GetTransform());
        mark->alpha = isClaimed ? 1.0f : 0.0f;
        mark->GetTransform().SetLocalScale(engine::Vector3{1, 1, 1} * (isClaimed ? 1.0f : 0.0f));
    }
}

void UIBaseReward::UpdateData(bool with_animation, bool isClaimed) {
    // An unchanged claim returns here, so repeated refreshes neither replay the stamp nor cut it
    // short.
    if (claimed == isClaimed) return;
    claimed = isClaimed;
    engine::CanvasGroup* overlay = claimedOverlay.Get();
    engine::CanvasGroup* mark = claimedMark.Get();
    if (overlay) engine::Tweens::Kill(overlay);
    if (mark) {
        engine::Tweens::Kill(mark);
        engine::Tweens::Kill(&mark->GetTransform());
    }
    if (isClaimed) {
        if (overlay) overlay->GetGameObject().SetActive(true);
        if (!with_animation) {
            if (overlay) overlay->alpha = 1;
            if (mark) {
                mark->alpha = 1;
                mark->GetTransform().SetLocalScale({1, 1, 1});
            }
            return;
        }
        if (overlay) {
            overlay->alpha = 0;
            // The overlay darkens from 0.125 s to 0.225 s, just after the mark has begun to land.
            engine::UITweens::Fade(*overlay, 1, 0.1f).SetDelay(0.125f);
        }
        if (mark) {
            mark->alpha = 0;
            engine::UITweens::Fade(*mark, 1, 0.1f);
            // The mark drops from 2.5 times its size and springs to 1, settling at 0.95 s, while
            // its own fade is over after 0.1 s.
            mark->GetTransform().SetLocalScale({2.5f, 2.5f, 2.5f});
            engine::TransformTweens::Scale(mark->GetTransform(), 1.0f, 0.9f)
                .SetDelay(0.05f)
                .SetEase(engine::Ease::OutElastic, 1.5f, 1.25f);
        }
        return;
    }
    if (with_animation) {
        if (overlay) engine::UITweens::Fade(*overlay, 0, 0.25f);
        if (mark) engine::UITweens::Fade(*mark, 0, 0.25f);
        return;
    }
    if (overlay) {
        overlay->GetGameObject().SetActive(false);
        overlay->alpha = 0;
    }
    if (mark) {
        mark->alpha = 0;
        mark->GetTransform().SetLocalScale({0, 0, 0});
    }
}

void UIBaseReward::Show(bool with_animation, float delay, float toScale) {
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(&t);
    if (!with_animation) {
        t.SetLocalScale(engine::Vector3{1, 1, 1} * toScale);
        return;
    }
    // Set to zero before the delay starts, so the card stays unseen until its turn.
    t.SetLocalScale({0, 0, 0});
    engine::TransformTweens::Scale(t, toScale, 0.25f).SetDelay(delay).SetEase(engine::Ease::OutBack);
}

void UIBaseReward::ShowGun(WeaponType gun) {
    engine::Transform* holder = gunPreview.Get();
    if (!holder) return;
    // Old models are cleared so that repeated setups don't stack guns. Counting down keeps the
    // remaining indexes valid should a child leave the holder at once.
    for (int i = holder->ChildCount() - 1; i >= 0; --i) engine::Destroy(&holder->GetChild(i)->GetGameObject());
    const GameResources* catalogue = GameResources::Instance();
    const WeaponsData::WeaponData* data = catalogue ? catalogue->GetWeaponData(gun) : nullptr;
    if (!data && catalogue) data = catalogue->GetWeaponData(WeaponType::Akm);  // as the base pays it
    if (!data) return;
    UICustomizeCell::AddWeaponToUI(*data, *holder, 0, kGunSizeX, kGunSizeY, kGunScale);
}

void UIBaseReward::ShowOutfit(Unlocks::Outfit outfit) {
    engine::Image* image = outfitIcon.Get();
    const GameResources* catalogue = GameResources::Instance();
    const PlayerVariations::PlayerVariant* v = catalogue ? catalogue->GetOutfit(outfit) : nullptr;
    // With no catalogue entry the icon keeps the picture it had.
    if (!image || !v) return;
    image->sprite = v->ListSprite();
    image->color = v->ListTint();
}

void UIBaseReward::OnDestroy() {
    engine::Tweens::Kill(&GetTransform());
    if (claimedOverlay) engine::Tweens::Kill(claimedOverlay.Get());
    if (claimedMark) engine::Tweens::Kill(claimedMark.Get());
}

// ---- the list ----

int UIBaseRewardList::Level(bool opened, bool complete, bool gunClaimed, bool outfitClaimed, int currencyClaimed) {
    // A closed room is level 0 whatever was claimed, and a complete one has the top level without
    // counting. In between each claim adds one: gun claimed, outfit not, two currency rewards
    // claimed gives 1 + 0 + 2 = 3.
    if (!opened) return 0;
    if (complete) return Room::MAX_UGPRADES;
    return (gunClaimed ? 1 : 0) + (outfitClaimed ? 1 : 0) + currencyClaimed;
}

bool UIBaseRewardList::ShouldShowRewards(const Room& r) {
    const BaseRoomState s = UIBase::GetRoomState(r);
    // Closed and completed rooms show no cards.
    return s == BaseRoomState::OPEN_PRE_ITEM || s == BaseRoomState::OPEN_POST_ITEM;
}

void UIBaseRewardList::Setup(Room* r, bool /*force*/) {
    room = r;
    if (!r) return;
    // Remembers whether cards were drawn, which UpdateData needs to notice a room that opens
    // later.
    wasShown = ShouldShowRewards(*r);
    engine::Tweens::Kill(this);
    SetActive(rewards, wasShown);
    Base* base = Base::Instance();
    if (wasShown) {
        if (rewards) rewards->GetTransform().SetLocalScale({1, 1, 1});
        currentCommonRewardsData = base ? base->GetAllItemRewardsInRoom(r) : std::vector<Base::ItemReward>{};
        if (UIBaseReward* gun = rewardGun.Get()) {
            // The currency and amount are only fillers; a gun card ignores both.
            gun->Setup(Base::RewardType::Gun, Base::CurrencyType::Cash, 0, r->IsGunClaimed());
            gun->ShowGun(r->GetGunReward());
        }
        if (UIBaseReward* outfit = rewardOutfit.Get()) {
            outfit->Setup(Base::RewardType::Outfit, Base::CurrencyType::Cash, 0, r->IsOutfitClaimed());
            outfit->ShowOutfit(r->GetOutfitReward());
        }
    }
    UpdateRoomLevel(false);
    if (engine::Text* title = roomTitle.Get()) {
        const int index = base ? base->GetRoomIndex(r) : 0;
        // The index counts from 0, so the first room reads as 1.
        title->SetText(WithValue(VorlixKitLocalizedUIText::SafeGetText(r->roomName, "ROOM {0}"), std::to_string(index + 1)));
    }
}

int UIBaseRewardList::CurrentLevel() const {
    const Room* r = room.Get();
    if (!r) return 0;
    int currency = 0;
    // The position in the cached list is the index the room is asked about, so the list must keep
    // the order it was given in.
    for (int i = 0; i < int(currentCommonRewardsData.size()); ++i) currency += r->IsCurrencyRewardClaimed(i) ? 1 : 0;
    return Level(r->GetData().opened, r->IsComplete(), r->IsGunClaimed(), r->IsOutfitClaimed(), currency);
}

void UIBaseRewardList::UpdateRoomLevel(bool with_animation) {
    const Room* r = room.Get();
    if (!r) return;
    const int level = CurrentLevel();
    engine::Image* bar = roomProgressBar.Get();
    // Both old tweens go before the new level is applied, or they would pull bar and star back to
    // the former one.
    if (bar) engine::Tweens::Kill(bar);
    engine::RectTransform* star = roomLevelStar.Get();
    if (star) engine::Tweens::Kill(&star->GetTransform());
    if (r->GetData().opened) {
        const float fill = Fill(level, int(currentCommonRewardsData.size()));
        const float starScale = level > 0 ? 1.0f : 0.0f;
        // Nothing to animate when bar and star already stand where the level puts them.
        const bool settled = (!bar || bar->fillAmount == fill) &&
                             (!star || star->GetTransform().LocalScale().x == starScale);
        // A settled bar and star take the direct branch, which writes the same values again and so
        // changes nothing visible.
        if (with_animation && !settled) {
            if (bar) engine::UITweens::Fill(*bar, fill, 0.25f).SetEase(engine::Ease::InOutQuad);
            if (star) {
                if (level > 0)
                    engine::TransformTweens::Scale(star->GetTransform(), 1.0f, 0.35f).SetDelay(0.15f).SetEase(engine::Ease::OutBack);
                else
                    engine::TransformTweens::Scale(star->GetTransform(), 0.0f, 0.35f).SetEase(engine::Ease::InOutQuad);
            }
        } else {
            if (bar) bar->fillAmount = fill;
            if (star) star->GetTransform().SetLocalScale(engine::Vector3{1, 1, 1} * starScale);
        }
    } else if (bar) {
        // A closed room has a full bar, though its level is 0 and its steps are empty.
        if (with_animation)
            engine::UITweens::Fill(*bar, 1, 0.15f).SetEase(engine::Ease::InOutQuint);
        else
            bar->fillAmount = 1;
    }
    for (int i = 0; i < int(levelSteps.size()); ++i)
        if (UIBaseProgressElement* step = levelSteps[std::size_t(i)].Get()) {
            // At level 3 the steps 0, 1 and 2 are full.
            step->SetProgressed(r->GetData().opened && i < level, with_animation);
            // The last step carries the outfit and the one before it the gun; with six steps these
            // are 5 and 4. The order of the two calls is harmless, since passing false hides only
            // that call's own icon.
            step->SetUnlocksGun(i == int(levelSteps.size()) - 2);
            step->SetUnlocksOutfit(i == int(levelSteps.size()) - 1);
        }
    if (roomLevel) roomLevel->SetText(std::to_string(level));
}

float UIBaseRewardList::Show(bool with_animation, float delay) {
    GetGameObject().SetActive(true);
    // Off by default, so a room that was just completed loses its cards here and only an open one
    // gets them back.
    SetActive(rewards, false);
    const Room* r = room.Get();
    const BaseRoomState s = r ? UIBase::GetRoomState(*r) : BaseRoomState::NONE;
    if (s == BaseRoomState::OPEN_PRE_ITEM || s == BaseRoomState::OPEN_POST_ITEM) {
        SetActive(rewards, true);
        // With a delay of 0 the gun starts at 0 s, the outfit at 0.05 s, and the title below at
        // 0.15 s with its fade at 0.2 s.
        if (UIBaseReward* gun = rewardGun.Get()) gun->Show(with_animation, delay, 1.25f);
        if (UIBaseReward* outfit = rewardOutfit.Get()) outfit->Show(with_animation, delay + 0.05f, 1.25f);
        delay += 0.15f;
    }
    engine::CanvasGroup* group = roomTitleAndProgress.Get();
    if (!group) return 0;
    if (s == BaseRoomState::CLOSED) {
        group->GetGameObject().SetActive(false);
        return 0;
    }
    engine::Transform& t = group->GetTransform();
    // A title already standing in full is left alone, so the repeated calls from UpdateData don't
    // replay it. The result is 0.1 only when the title was brought in, otherwise 0.
    if (group->GetGameObject().ActiveSelf() && t.LocalScale().x >= 1 && group->alpha >= 1) return 0;
    group->GetGameObject().SetActive(true);
    engine::Tweens::Kill(group);
    engine::Tweens::Kill(&t);
    if (with_animation) {
        // Starts smaller and flatter than its final size, then grows to 1 as the fade brings it
        // in.
        t.SetLocalScale({0.5f, 0.75f, 1});
        engine::TransformTweens::Scale(t, 1.0f, 0.25f).SetDelay(delay).SetEase(engine::Ease::OutQuad);
        group->alpha = 0;
        engine::UITweens::Fade(*group, 1, 0.075f).SetDelay(delay + 0.05f);
    } else {
        t.SetLocalScale({1, 1, 1});
        group->alpha = 1;
    }
    return 0.1f;
}

void UIBaseRewardList::Hide(bool /*with_animation*/) {
    GetGameObject().SetActive(false);
    // Switching the title off as well makes the next Show find it inactive and bring it in again.
    if (roomTitleAndProgress) roomTitleAndProgress->GetGameObject().SetActive(false);
}

void UIBaseRewardList::UpdateData(bool with_animation) {
    Room* r = room.Get();
    if (!r) return;
    const bool now = ShouldShowRewards(*r);
    // Goes by the earlier state, so the claims are passed on to cards already drawn even if the
    // room has just been completed.
    if (wasShown) {
        if (UIBaseReward* gun = rewardGun.Get()) gun->UpdateData(with_animation, r->IsGunClaimed());
        if (UIBaseReward* outfit = rewardOutfit.Get()) outfit->UpdateData(with_animation, r->IsOutfitClaimed());
    }
    if (now && !wasShown) {
        // Setup fills the cards before Show scales them in, and sets wasShown, so the next refresh
        // doesn't come this way again.
        Setup(r, true);
        Show(with_animation, 0);
    } else if (!now && UIBase::GetRoomState(*r) != BaseRoomState::CLOSED) {
        Show(with_animation, 0);  // a completed room's cards vanish at once
    }
    // After a fresh Setup the bar and star already stand at this level, so nothing moves twice.
    UpdateRoomLevel(with_animation);
}

void UIBaseRewardList::OnDestroy() { engine::Tweens::Kill(this); }

/*
 * Offers one outfit for a rewarded advert and brings both outcomes to the same exit. Awake picks
 * the reward and stores where the next pick begins; Start only displays that choice and hands
 * Unlock to the advert button. Unlock records the outfit as worn and owned and leaves closing to a
 * delayed Hide, while the lose-it button calls Hide directly. All of these steps share reward_, so
 * FindLocked has to run before them.
 */
#include "base/collection/UIUnlockCharacter.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/Utilities.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"
#include "level/hero/AddonManager.h"
#include "level/hero/OutfitDressing.h"
#include "screens/anim/UIElement.h"

namespace {

// Bounds the walk in WalkRing. A start index inside the list needs at most n - 1 steps, 7 for the
// built-in order, so only a list of more than 1000 entries can reach it.
constexpr int kMaxSteps = 1000;

// Null without a catalogue; FindLocked then counts every outfit as locked, and its walk stops at
// the first entry.
Unlocks* Collection() {
    GameResources* catalogue = GameResources::Instance();
    return catalogue ? &catalogue->unlocks : nullptr;
}

// A non-empty comma list of numbers (Utilities::Split's rule).
bool IsOrderText(std::string_view text) {
    // A throw from Split means the text is no order, so a bad remote setting leads to the built-in
    // order instead of an exception in Awake.
    try {
        return !Utilities::Split(text, ',').empty();
    } catch (const std::exception&) {
        return false;
    }
}

// One of the catalogue's sounds, when it is set.
}  // namespace

// With the built-in order, index 7 and only outfit 0 owned, the first candidate is 0 and p is 8.
// Outfit 0 is owned, so the candidate becomes entry 8 % 8 = 0, which is outfit 5, and p becomes 1.
// Outfit 5 is locked, so the result is outfit 5 with next index 1.
UIUnlockCharacter::Pick UIUnlockCharacter::WalkRing(const std::vector<int>& order, int index,
                                                    const std::function<bool(Unlocks::Outfit)>& owned) {
    const std::int64_t n = std::int64_t(order.size());
    // In C++ the remainder keeps the sign of the dividend, so n is added and the remainder taken
    // again: with n 8, -1 gives 7.
    auto at = [&](std::int64_t i) { return Unlocks::Outfit(order[std::size_t(((i % n) + n) % n)]); };
    const std::int64_t start = std::clamp<std::int64_t>(index, 0, n - 1);
    Unlocks::Outfit candidate = at(index);
    std::int64_t p = std::int64_t(index) + 1;
    int steps = kMaxSteps;
    while (p != start && owned(candidate) && steps != 0) {
        candidate = at(p);
        --steps;
        p = (p + 1) % n;
    }
    return {candidate, int(((p % n) + n) % n), steps == 0};
}

std::vector<int> UIUnlockCharacter::ReadOrder(std::string_view text) {
    if (IsOrderText(text)) return Utilities::Split(text, ',');
    engine::Log::Error("UIUnlockCharacter: outfit_unlock_order \"", text,
                       "\" is not a comma list of outfit ids; using the built-in order ", kBuiltInOrder);
    return Utilities::Split(kBuiltInOrder, ',');
}

// Uses the same test as ReadOrder, so the "every reward owned" question is asked about the very
// list the offer is picked from.
std::string UIUnlockCharacter::RewardOrderText() {
    const std::string& text = VorlixKit::gameConfig().outfit_unlock_order;
    return IsOrderText(text) ? text : std::string(kBuiltInOrder);
}

void UIUnlockCharacter::Awake() {
    if (engine::GameObject* lose = loseIt.Get()) {
        auto* group = lose->GetComponent<engine::CanvasGroup>();
        // Blocks taps until the fade starts, so the popup can't be dismissed by a button that
        // isn't visible yet.
        if (group) group->SetInteractable(false);
        if (auto* fade = lose->GetComponent<UIFadeAnim>()) {
            fade->delay = VorlixKit::gameConfig().outfit_unlock_lose_it_delay;
            engine::Ref<engine::CanvasGroup> groupRef(group);
            fade->OnStart = [groupRef] {
                if (engine::CanvasGroup* g = groupRef.Get()) g->SetInteractable(true);
            };
            fade->Play(false);
        } else if (group) {
            group->SetInteractable(true);  // nothing fades it in: usable at once
        }
    }
    FindLocked();
}

void UIUnlockCharacter::FindLocked() {
    const std::vector<int> order = ReadOrder(VorlixKit::gameConfig().outfit_unlock_order);
    const Unlocks* unlocks = Collection();
    const Pick pick = WalkRing(order, Var::GetInt(Var::unlock_index),
                               [unlocks](Unlocks::Outfit o) { return unlocks && unlocks->IsUnlocked(o); });
    reward_ = pick.outfit;
    // Stored when the offer is made, not when it is claimed, so a declined outfit isn't offered
    // again until the walk comes round to it.
    Var::SetInt(Var::unlock_index, pick.nextIndex);
    if (pick.exhausted) engine::Log::Error("Why??");
    Var::SetInt(Var::unlock_progress, 0);
}

void UIUnlockCharacter::OnEnable() {
    const Unlocks* unlocks = Collection();
    if (unlocks && unlocks->IsAllOutfitsUnlocked(RewardOrderText())) {
        engine::Log::Error("SHOULD NEVER COME HERE");
        Hide();
    }
}

void UIUnlockCharacter::Start() {
    PlayCatalogueSound(&Sounds::outfitWin);
    const GameResources* catalogue = GameResources::Instance();
    if (const PlayerVariations::PlayerVariant* entry = catalogue ? catalogue->GetOutfit(reward_) : nullptr) {
        if (engine::SkinnedMeshRenderer* body = rend.Get()) {
            // An outfit without a mesh of its own keeps the body's present mesh and only changes
            // the material's colour.
            if (!entry->mesh.empty()) body->mesh = entry->mesh;
            body->GetMaterial().SetColorProperty(entry->mat);
        }
        if (engine::Image* picture = portrait.Get()) picture->color = entry->mat;
        if (engine::Text* name = outfitName.Get()) name->text = entry->name;
    }
    if (engine::Transform* spot = characterSpot.Get()) {
        // A preview character that wears attachments is dressed in the whole outfit.
        if (auto* addons = spot->GetGameObject().GetComponentInChildren<AddonManager>(true))
            OutfitDressing::Dress(addons->GetGameObject(), reward_, "UI");
        characterAnim_ = engine::Ref<engine::Animator>(spot->GetGameObject().GetComponentInChildren<engine::Animator>(true));
        if (engine::Animator* anim = characterAnim_.Get()) anim->SetFloat("WeaponType", 0);
    }
    // The callbacks hold a reference and look the popup up again when they run, since the scene
    // may have been rebuilt by then.
    engine::Ref<UIUnlockCharacter> self(this);
    if (WatchAdButton* ad = button.Get())
        ad->Setup(kPlacement, [self] {
            if (UIUnlockCharacter* popup = self.Get()) popup->Unlock();
        }, nullptr, WatchAdButton::kScreenCountdown);
    AnalyticsLogger::LogRewardedOffer(kPlacement, reward_);
}

void UIUnlockCharacter::Unlock() {
    if (engine::Animator* anim = popupAnim.Get()) anim->SetTrigger("Unlock");
    if (engine::Animator* anim = characterAnim_.Get()) anim->SetTrigger("UnlockCharacter");
    if (engine::GameObject* lose = loseIt.Get()) lose->SetActive(false);
    // Read before the new outfit is stored, or the log would show the same outfit as old and new.
    const int previous = Var::GetCharacterVariant();
    Var::SetCharacterVariant(reward_);
    AnalyticsLogger::LogOutfitChanged(previous, int(reward_));
    if (Unlocks* unlocks = Collection()) unlocks->UnlockOutfit(reward_, true);
    if (WatchAdButton* ad = button.Get()) ad->GetGameObject().SetActive(false);
    // Runs on unscaled time, so a slowed or paused game doesn't hold the popup open.
    hideCall_ = engine::Tweens::DelayedCall(kHideDelay, [self = engine::Ref<UIUnlockCharacter>(this)] {
        if (UIUnlockCharacter* popup = self.Get()) popup->Hide();
    }, true);
    PlayCatalogueSound(&Sounds::outfitClaim);
}

void UIUnlockCharacter::OnLoseIt() { Hide(); }

void UIUnlockCharacter::Hide() {
    if (hiding_) return;  // the delayed hide after a lose-it tap, or the reverse
    // Set before onHide runs, so a Hide called from inside that callback returns at once.
    hiding_ = true;
    Var::SetInt(Var::unlock_progress, 0);
    if (auto hide = std::exchange(onHide, nullptr)) hide();
    Restart(true);
    UIPanel::Hide();
}

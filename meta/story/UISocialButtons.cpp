/*
 * Pays a one-time gem reward for opening each of four social pages and keeps the reward badges in
 * step with the stored keys. The free functions hold the payment rule, and SocialRewardBadges adds
 * the screen side, where the delayed part of a press only shows what was already paid. InitReward
 * has to run before a press, because the press pays the amount it read.
 */
#include "meta/story/UISocialButtons.h"

#include <algorithm>
#include <string>

#include "combat/tokens/FlyingTokens.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "engine/time/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Platform.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyHeader.h"

namespace social {

int Reward() { return std::clamp(VorlixKit::gameConfig().coming_soon_gem_reward, 1, 10000); }

// The range test comes first because it guards the index into kKeys; -1 or 4 counts as not paid.
bool IsPaid(int social) {
    return social >= 0 && social < 4 && engine::Engine::Store().GetInt(kKeys[std::size_t(social)]) == 1;
}

bool Follow(int social, int reward) {
    if (social < 0 || social >= 4) {
        engine::Log::Error("Social buttons: no page ", social);
        return false;
    }
    Platform::OpenSocialPage(social);
    // Tested after the page is opened, so a later press still opens the page but adds nothing.
    if (IsPaid(social)) return false;
    engine::Engine::Store().SetInt(kKeys[std::size_t(social)], 1);
    Var::AddGems(reward);
    engine::Log::Info("Social buttons: page ", social, " followed, ", reward, " gems paid");
    return true;
}

}  // namespace social

void SocialRewardBadges::InitReward() {
    reward = social::Reward();
    for (const engine::Ref<engine::Text>& label : rewardLabels)
        if (engine::Text* t = label.Get()) t->SetText("+" + std::to_string(reward));
}

engine::GameObject* SocialRewardBadges::Badge(int social) const {
    switch (social) {
        case 0: return reward_DravikFB.Get();
        case 1: return reward_DravikInsta.Get();
        case 2: return reward_VorlixGamesFB.Get();
        case 3: return reward_VorlixGamesInsta.Get();
        default: return nullptr;
    }
}

void SocialRewardBadges::UpdateState() {
    for (int i = 0; i < 4; ++i)
        if (engine::GameObject* badge = Badge(i)) badge->SetActive(!social::IsPaid(i));
}

void SocialRewardBadges::Press(engine::Component& owner, int social, bool showGems) {
    if (!social::Follow(social, reward)) return;
    engine::Ref<engine::GameObject> badge(Badge(social));
    engine::Ref<engine::Component> self(&owner);
    const int paid = reward;
    // The gems are already in the balance; the delay covers just the visuals. The owner is tested
    // first because the callback also uses this, which is part of the same object in both callers.
    engine::Tweens::DelayedCall(0.25f, [this, self, badge, showGems, paid] {
        if (!self.Get()) return;
        auto* rect = badge.Get() ? dynamic_cast<engine::RectTransform*>(&badge->GetTransform()) : nullptr;
        if (rect) rect->SetSizeDelta(rect->SizeDelta() * 0.5f);
        if (showGems)
            if (UIController* ui = UIController::Instance())
                if (auto* header = dynamic_cast<UICurrencyHeader*>(ui->GetHeader(Headers::Money)))
                    if (UIGems* gems = header->gems.Get()) gems->GetGameObject().SetActive(true);
        // Spawned from the badge's rect before UpdateState hides the badge.
        if (rect) FlyingGem::Spawn(paid, *rect, 100, 10, 1, false, 1.35f);
        UpdateState();
    }, true).SetTarget(&owner);
}

void UISocialButtons::Awake() {
    InitReward();
    UpdateState();
}

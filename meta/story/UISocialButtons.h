#pragma once
// The four follow buttons (the studio's and the publisher's two social pages) with a gem reward
// badge on each: a press opens the page through the platform bridge and, the first time, pays
// the reward in the same step as it marks it paid, so a page that sends the app to the background
// cannot lose it. The coming-soon panel and the story's last page share the four stored keys, so
// each reward is paid once in all. Main thread only.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Text.h"

namespace social {

enum class SOCIALS : int { DRAVIK_FB = 0, DRAVIK_INSTA = 1, VORLIX_FB = 2, VORLIX_INSTA = 3 };

inline constexpr std::array<std::string_view, 4> kKeys = {
    "COMINGSOON_KEY_DRAVIK_FB", "COMINGSOON_KEY_DRAVIK_INSTA", "COMINGSOON_KEY_VORLIXGAMES_FB",
    "COMINGSOON_KEY_VORLIXGAMES_INSTA"};

// coming_soon_gem_reward clamped to 1 .. 10000.
int Reward();
bool IsPaid(int social);
// Opens the page; the first time also stores the key and adds the gems. True when it paid now.
// Another value opens nothing and pays nothing.
bool Follow(int social, int reward);

}  // namespace social

// The badges, labels and the press shared by the follow row and the coming-soon panel.
class SocialRewardBadges {
public:
    engine::Ref<engine::GameObject> reward_DravikFB, reward_DravikInsta, reward_VorlixGamesFB, reward_VorlixGamesInsta;
    std::vector<engine::Ref<engine::Text>> rewardLabels;
    int reward = 50;

    void InitReward();
    void UpdateState();
    engine::GameObject* Badge(int social) const;
    // The press; `showGems` activates the header's gems counter before the gems fly.
    void Press(engine::Component& owner, int social, bool showGems);
};

class UISocialButtons : public engine::Component, public SocialRewardBadges {
public:
    using SOCIALS = social::SOCIALS;
    ENGINE_FIELDS(reward_DravikFB, reward_DravikInsta, reward_VorlixGamesFB, reward_VorlixGamesInsta, rewardLabels)

    void Awake() override;
    void OnSocialButton(int social) { Press(*this, social, true); }
    // The four buttons' bindings.
    void OnDravikFB() { OnSocialButton(0); }
    void OnDravikInsta() { OnSocialButton(1); }
    void OnVorlixFB() { OnSocialButton(2); }
    void OnVorlixInsta() { OnSocialButton(3); }
};

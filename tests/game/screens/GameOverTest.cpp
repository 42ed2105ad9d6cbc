// The game-over screen in the shipped scene, opened as a loss opens it (after the level-failed
// interstitial): its title, the skip offered once that advert has closed and only while the skip's
// advert is available, the way home only in a secret mission, and its buttons answering taps where a
// player (or a play script) finds them.
#include <gtest/gtest.h>

#include "engine/sdk/Sdk.h"
#include "engine/ui/Text.h"
#include "foundation/Var.h"
#include "game/Gameplay.h"
#include "game/UIGameover.h"
#include "support/GameSceneFixture.h"

namespace {

// Where the buttons sit, in script pixels (the middle of the screen is 540, 960).
constexpr float kX = 540, kSkipY = 840, kRetryY = 660, kHomeY = 340;

class GameOverTest : public testsupport::GameSceneFixture {
protected:
    // The screen as a loss opens it: the level handler's level-failed interstitial, then the panel;
    // `settle` waits for that advert (a quarter of a second) to close.
    UIGameover& Open(bool settle = true) {
        Gameplay::Instance()->ShowGameover(0);
        Step(3);
        EXPECT_TRUE(Shown(UI::GameOver));
        if (settle) Seconds(0.5f);
        return Panel<UIGameover>(UI::GameOver);
    }
};

TEST_F(GameOverTest, TitlesTheLossAndOffersTheSkipOnlyWhenItsAdvertIsThere) {
    struct Case {
        engine::AdPolicy ads;
        bool secret;
        const char* title;
        bool skip, home;
    } cases[] = {
        {engine::AdPolicy::Watched, false, "LEVEL 1\nFAILED", true, false},
        {engine::AdPolicy::Unavailable, false, "LEVEL 1\nFAILED", false, false},
        {engine::AdPolicy::Watched, true, "SECRET MISSION\nFAILED", true, true},
    };
    for (const Case& c : cases) {
        engine::SceneManager::LoadScene("Gameplay");  // the screen starts once per scene
        Step();
        engine::Sdk::Instance().SetAdPolicy(c.ads);
        Var::ToggleSecretMission(c.secret);
        const UIGameover& screen = Open(false);
        EXPECT_EQ(Gameplay::IsInterstitialPlaying(), c.ads == engine::AdPolicy::Watched) << c.title;
        EXPECT_FALSE(screen.skipBtn->ActiveSelf()) << "no rewarded advert is ready while the interstitial plays";
        Seconds(0.5f);
        EXPECT_FALSE(Gameplay::IsInterstitialPlaying());
        EXPECT_EQ(screen.missionText->text, c.title);
        EXPECT_EQ(screen.skipBtn->ActiveSelf(), c.skip) << c.title << ": asked again when the interstitial closed";
        EXPECT_EQ(screen.homeBtn->ActiveSelf(), c.home) << c.title;
    }
}

TEST_F(GameOverTest, RetryReloadsTheSceneOnTheSameLevel) {
    Open();
    Tap(kX, kRetryY);
    const auto before = Ui().Id();
    Seconds(1);
    ASSERT_NE(UIController::Instance(), nullptr);
    EXPECT_NE(Ui().Id(), before) << "the scene was reloaded";
    EXPECT_FALSE(Shown(UI::GameOver));
    EXPECT_EQ(Var::GetLevel(), 0) << "a retry plays the same level";
}

TEST_F(GameOverTest, OnlyAWatchedSkipAdvertSkipsTheLevel) {
    int skips = 0;
    auto heard = UIGameover::OnSkipSelected.Subscribe([&] { ++skips; });
    UIGameover& screen = Open();
    engine::Sdk::Instance().SetAdPolicy(engine::AdPolicy::ClosedEarly);
    Tap(kX, kSkipY);
    Seconds(1);  // the advert plays a quarter of a second
    EXPECT_EQ(skips, 0) << "an advert closed early skips nothing";
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf());
    engine::Sdk::Instance().SetAdPolicy(engine::AdPolicy::Watched);
    Tap(kX, kSkipY);
    Seconds(1);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(Var::GetLevel(), 1) << "the game controller skipped the level";
}

TEST_F(GameOverTest, HomeEndsTheSecretMissionBeforeTheReload) {
    Var::ToggleSecretMission(true);
    Open();
    const auto before = Ui().Id();
    Tap(kX, kHomeY);
    EXPECT_FALSE(Var::IsSecretMission());
    Seconds(1);
    EXPECT_NE(Ui().Id(), before) << "home reloads the scene";
}

}  // namespace

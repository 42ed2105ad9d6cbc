// The story on the shipped game scene: the follow rewards (clamped, paid once in all, pages
// opened through the platform bridge), comics unlocked in order with puzzle pieces at their
// prices, the advert's cooldown, and the comic viewer's pages and arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "foundation/QuixUtils.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "meta/story/UIComics.h"
#include "meta/story/UIComingSoon.h"
#include "meta/story/UIStory.h"
#include "meta/story/UIStoryBubble.h"
#include "support/GameSceneFixture.h"

namespace {

// Drives the story panel, the coming-soon panel and the comic viewer through the handlers their
// buttons call, and checks the outcome in Var, the key-value store and the widgets. A recording
// platform bridge stands in for the device's own, so opened pages land in a vector held by the
// fixture. Stored values and config are set before a panel is shown, because the panels read them
// as they open. The bridge and the game config are global, so TearDown resets both before the
// scene is torn down.
class RecordingBridge : public engine::PlatformBridge {
public:
    // Holds a reference and not a copy, so the vector has to outlive the bridge. The fixture's
    // opened_ does, as TearDown takes the bridge out before the fixture is destroyed.
    explicit RecordingBridge(std::vector<std::string>& pages) : pages_(pages) {}
    bool HapticsSupported() override { return false; }
    void Haptic(engine::HapticKind) override {}
    bool OpenPage(const std::string& url) override {
        pages_.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& pages_;
};

class StoryTest : public testsupport::GameSceneFixture {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Set after the base set-up, so this bridge is the last one installed and the one in force
        // during the test.
        engine::Device::SetBridge(std::make_unique<RecordingBridge>(opened_));
    }
    void TearDown() override {
        engine::Device::SetBridge(nullptr);
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        GameSceneFixture::TearDown();
    }
    UIStory& OpenStory() {
        Ui().Show(UI::Story);
        Step();
        return Panel<UIStory>(UI::Story);
    }
    // Searches by the bubble's own index, so callers need not know how many bubbles a page holds.
    // Empty references are skipped; an unknown index throws and ends the test with the number in
    // its message.
    static UIStoryBubble& Bubble(UIStory& story, int g) {
        for (int p = 0; p < story.PageCount(); ++p)
            for (const auto& ref : story.Page(p)->bubblesList)
                if (ref.Get() && ref->GetBubbleIndex() == g) return *ref.Get();
        throw std::runtime_error("no bubble " + std::to_string(g));
    }
    // A dead arrow stays on screen and is only dimmed, so its state is read from the button and
    // not from whether its object is active.
    static bool Live(const engine::Ref<engine::Button>& arrow) { return arrow->Interactable(); }
    static float Alpha(const engine::Ref<engine::Button>& arrow) {
        return arrow->GetGameObject().GetComponent<engine::Image>()->color.a;
    }

    std::vector<std::string> opened_;
};

TEST_F(StoryTest, FollowRewardsAreClampedAndPaidOnceInAllWhileEveryPressOpensThePage) {
    // One amount below the range, one inside and one above: 0 is raised to 1, 50 passes unchanged
    // and 50000 is cut to 10000.
    for (const auto& [remote, paid] : {std::pair{0, 1}, std::pair{50, 50}, std::pair{50000, 10000}}) {
        VorlixKitGameConfig config;
        config.coming_soon_gem_reward = remote;
        VorlixKit::SetGameConfig(config);
        EXPECT_EQ(social::Reward(), paid) << remote;
    }
    VorlixKit::SetGameConfig(VorlixKitGameConfig{});
    UIStory& story = OpenStory();
    auto* row = story.socialButtons->GetComponent<UISocialButtons>();
    ASSERT_NE(row, nullptr);
    Ui().Show(UI::ComingSoon);
    UIComingSoon& soon = Panel<UIComingSoon>(UI::ComingSoon);
    EXPECT_EQ(soon.rewardLabels.at(0)->text, "+50");

    const int gems = Var::GetGems();
    soon.OnSocialButton(0);
    EXPECT_EQ(Var::GetGems(), gems + 50) << "credited in the same step as the mark";
    EXPECT_EQ(engine::Engine::Store().GetInt("COMINGSOON_KEY_DRAVIK_FB"), 1);
    // A repeat on the same panel and then a press in the story's row: neither pays, yet both reach
    // the bridge, so the page count goes from 1 to 3.
    soon.OnSocialButton(0);
    row->OnSocialButton(0);
    EXPECT_EQ(Var::GetGems(), gems + 50) << "one reward per page in all";
    EXPECT_EQ(opened_.size(), 3u) << "every press opens the page";
    // An index with no page behind it is ignored: nothing opens and nothing is paid.
    soon.OnSocialButton(4);
    EXPECT_EQ(opened_.size(), 3u);
    EXPECT_EQ(Var::GetGems(), gems + 50);
    Seconds(0.3f);
    EXPECT_FALSE(soon.reward_DravikFB->ActiveSelf());
    EXPECT_TRUE(soon.reward_DravikInsta->ActiveSelf());
    row->UpdateState();
    EXPECT_FALSE(row->reward_DravikFB->ActiveSelf()) << "the story's row reads the same key";
}

TEST_F(StoryTest, ComicsUnlockInOrderAtTheirPricesAndTheAdvertCoolsDown) {
    // Both values must be in place before the story opens, since opening it is what lifts the
    // single piece to 3, just the price of the first comic.
    Var::SetInt(Var::comics_unlocked, 0);
    Var::SetPuzzles(1);
    UIStory& story = OpenStory();
    EXPECT_EQ(Var::GetPuzzles(), 3) << "topped up on the first visit";
    EXPECT_EQ(UIStory::GetStoryPrice(0), 3);
    EXPECT_EQ(UIStory::GetStoryPrice(15), 32) << "beyond the list: its last price";
    UIStoryBubble& first = Bubble(story, 0);
    UIStoryBubble& second = Bubble(story, 1);
    EXPECT_TRUE(first.button->ActiveSelf());
    EXPECT_TRUE(first.yoyo->playing) << "the next comic pulses when the pieces suffice";
    EXPECT_TRUE(second.lockIcon->ActiveSelf());
    EXPECT_FALSE(story.getPuzzles->GetGameObject().ActiveSelf()) << "no advert before the first comic";

    first.OnBuy();
    EXPECT_EQ(Var::GetInt(Var::comics_unlocked), 1);
    EXPECT_EQ(Var::GetPuzzles(), 0);
    // The whole string is compared, so the trailing space of the recorded event belongs to the
    // match.
    const std::vector<std::string> events = Events("event");
    EXPECT_NE(std::find(events.begin(), events.end(), "screen_story_unlock "), events.end());
    EXPECT_TRUE(story.comicBook->GetGameObject().ActiveSelf()) << "the bought comic opens";
    story.comicBook->Hide();

    second.OnBuy();  // 6 pieces, none held
    EXPECT_EQ(Var::GetInt(Var::comics_unlocked), 1);
    EXPECT_TRUE(second.notEnough->ActiveSelf());

    story.OnGetPuzzlePieces();
    EXPECT_EQ(Var::GetPuzzles(), 3);
    // The cooldown is stored as its end time: 960 minutes, or 57600 seconds, from now. The
    // tolerance of 2 covers a clock tick between the grant and this check.
    EXPECT_NEAR(double(Var::GetInt(Var::comics_puzzles_cooldown)), double(QuixUtils::GetTimestamp() + 960 * 60), 2);
    EXPECT_FALSE(UIStory::IsAdPuzzlesAvailable());
    story.ResetTime();
    EXPECT_LE(UIStory::GetTimeLeft(), 0);
}

TEST_F(StoryTest, TheViewerOpensOnTheChosenComicWithItsArrowsAndLoadsPicturesOnce) {
    // Four comics give pages 0 to 3, so page 1 has a neighbour on both sides and both arrows are
    // live. The label counts from one and shows "2".
    Var::SetInt(Var::comics_unlocked, 4);
    UIStory& story = OpenStory();
    Bubble(story, 1).OnSelect();
    UIComics& book = *story.comicBook;
    Step();
    EXPECT_EQ(book.PageCount(), 4);
    EXPECT_EQ(book.CurrentPage(), 1);
    EXPECT_EQ(book.pages->text, "2");
    EXPECT_TRUE(Live(book.left));
    EXPECT_TRUE(Live(book.right));
    Step(2);
    // Reads the sprite afresh on each call because loading changes it. An empty name means that
    // the picture is not loaded yet; page n uses picture n + 1.
    auto picture = [&](int page) {
        return book.comicsContent->GetChild(page)->Find("Image")->GetGameObject().GetComponent<engine::Image>()->sprite;
    };
    EXPECT_EQ(picture(3), "Comics/4") << "the newest loads at once";
    EXPECT_EQ(picture(1), "Comics/2") << "the shown one loads in the background";
    EXPECT_EQ(picture(0), "") << "the others wait until shown";

    // Two presses lead from page 1 to page 3, the last of four, where the right arrow goes dead
    // and its alpha drops to 50/255, about 0.2.
    book.Right();
    book.Right();
    EXPECT_EQ(book.CurrentPage(), 3);
    EXPECT_FALSE(Live(book.right));
    EXPECT_NEAR(Alpha(book.right), 50.0f / 255.0f, 1e-4f);
    EXPECT_TRUE(Live(book.left));
    book.Right();
    EXPECT_EQ(book.CurrentPage(), 3) << "no page after the last";
}

}  // namespace

// The outfit reward popup: the ring walk over the remote order, the order's fallback, and the
// popup's two ways out (the advert watched, the lose-it button) over the shipped catalogue.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/collection/UIUnlockCharacter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"
#include "screens/anim/UIElement.h"

namespace {

using O = Unlocks::Outfit;

// The ring walk is tested as a pure function over an order, a stored index and a set of owned
// outfits, with no scene or engine. The walk starts at the stored index brought into the order's
// range, steps over owned entries and returns the offered outfit with the index to store for the
// next time. With index 3 and outfits 0 and 6 owned, entry 3 (outfit 6) is skipped, entry 4
// (outfit 3) is offered and 5 is stored. The later tests cover the parsing of the order and then
// the popup that uses both.
TEST(UnlockRingTest, WalkTable) {
    const std::vector<int> order = {5, 2, 1, 6, 3, 7, 4, 0};
    const std::vector<int> shortened = {5, 2, 1, 6, 3};
    const struct {
        const std::vector<int>* order;
        int index;
        std::set<int> owned;
        int offered;
        // One past the offered entry, wrapped at the end of the order: offering entry 7 of 8
        // stores 0. For index -3, adding the length 8 gives entry 5, which is outfit 7, and 6 is
        // stored.
        int stored;
    } cases[] = {
        {&order, 0, {0}, 5, 1},                          // a fresh install
        {&order, 0, {0, 5, 2}, 1, 3},                    // the first two owned
        {&order, 3, {0, 6}, 3, 5},                       // from the stored index
        {&order, 0, {0, 5, 2, 1, 6, 3, 7, 4}, 0, 0},     // all others owned: ends on the entry before, untested
        {&shortened, 7, {0}, 1, 3},                      // 7 mod 5 = entry 2, locked
        {&shortened, 7, {0, 1}, 6, 4},                   // entry 2 owned: entry 3 at the latest
        {&shortened, 7, {0, 1, 6}, 6, 4},
        {&order, -3, {0}, 7, 6},                         // a stored index below 0
    };
    for (const auto& c : cases) {
        const UIUnlockCharacter::Pick pick = UIUnlockCharacter::WalkRing(
            *c.order, c.index, [&](O o) { return c.owned.contains(int(o)); });
        EXPECT_EQ(int(pick.outfit), c.offered) << "index " << c.index;
        EXPECT_EQ(pick.nextIndex, c.stored) << "index " << c.index;
        // The flag stays false in every row, including the fourth, where all eight outfits are
        // owned and the walk still returns outfit 0.
        EXPECT_FALSE(pick.exhausted);
    }
}

// One bad entry rejects the whole text: "5,,2" gives the built-in order and not {5, 2}. A space
// beside a number is accepted, as "3, 4" shows.
TEST(UnlockRingTest, UnreadableOrderFallsBackToTheBuiltInOne) {
    for (const char* text : {"", "5,,2", "5,two", " "}) {
        // A new capture for each text, so that the error has to come from this one and not from an
        // earlier round.
        engine::LogCapture log;
        EXPECT_EQ(UIUnlockCharacter::ReadOrder(text), (std::vector<int>{5, 2, 1, 6, 3, 7, 4, 0})) << '"' << text << '"';
        EXPECT_TRUE(log.Contains("built-in order", engine::LogLevel::Error)) << log.Text();
    }
    EXPECT_EQ(UIUnlockCharacter::ReadOrder("3, 4"), (std::vector<int>{3, 4}));

    VorlixKitGameConfig remote;
    // RewardOrderText applies the same rule one step earlier: an unreadable remote value is
    // replaced by the built-in text, while a readable one is passed on unchanged.
    remote.outfit_unlock_order = "5,,2";
    VorlixKit::SetGameConfig(remote);
    EXPECT_EQ(UIUnlockCharacter::RewardOrderText(), UIUnlockCharacter::kBuiltInOrder);
    remote.outfit_unlock_order = "3,4";
    VorlixKit::SetGameConfig(remote);
    EXPECT_EQ(UIUnlockCharacter::RewardOrderText(), "3,4");
    // The config is static and outlives the test, so the default is put back for the tests that
    // follow.
    VorlixKit::SetGameConfig(VorlixKitGameConfig{});
}

// A small setup without the game scene: a GameResources that is given the classic page, and a
// popup assembled by hand in Show. The stored progress starts at 100 so that its reset on opening
// can be seen.
class UnlockPopupTest : public testing::Test {
protected:
    void SetUp() override {
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        engine::GameObject& object = engine::GameObject::Create("GameResources");
        // The object stays inactive until its page is assigned, so that the component is activated
        // with its catalogue in place.
        object.SetActive(false);
        auto& c = object.AddComponent<GameResources>();
        c.outfitsPageClassic = engine::Resources::Load<PlayerVariations>("Data/Outfits/classic");
        object.SetActive(true);
        Var::SetInt(Var::unlock_progress, 100);
    }

    // The popup as the scene holds it (inactive), shown as the level-complete screen shows it.
    UIUnlockCharacter& Show() {
        engine::GameObject& panel = engine::GameObject::Create("Unlock");
        panel.SetActive(false);
        engine::GameObject& lose = engine::GameObject::Create("LoseIt", &panel.GetTransform());
        lose.AddComponent<engine::CanvasGroup>();
        auto& fade = lose.AddComponent<UIFadeAnim>();
        // With autoplay off the fade does not begin on activation. The popup decides when the
        // button appears and becomes usable.
        fade.autoplay = false;
        auto& popup = panel.AddComponent<UIUnlockCharacter>();
        popup.type = UI::Unlock;
        popup.loseIt = engine::Ref<engine::GameObject>(&lose);
        // Counting the calls, instead of setting a flag, lets the tests show that the popup hides
        // once and not twice.
        popup.onHide = [this] { ++hidden_; };
        panel.SetActive(true);
        engine_.Step(1.0f / 60);
        return popup;
    }
    Unlocks& Collection() { return GameResources::Instance()->unlocks; }

    int hidden_ = 0;
    // Declared after hidden_ and so destroyed before it: an onHide raised while the engine goes
    // down still finds its counter alive.
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
};

TEST_F(UnlockPopupTest, WatchingTheAdvertOwnsAndWearsTheOutfitThenHides) {
    UIUnlockCharacter& popup = Show();
    EXPECT_EQ(popup.Reward(), O::VioletHat);
    EXPECT_EQ(Var::GetInt(Var::unlock_index), 1);
    EXPECT_EQ(Var::GetInt(Var::unlock_progress), 0) << "the bar starts again as the popup opens";

    // The reward arrives within this call here, so ownership and the worn outfit can be checked
    // without stepping. Only the hiding is delayed.
    popup.Unlock();
    EXPECT_TRUE(Collection().IsUnlocked(O::VioletHat));
    EXPECT_EQ(Var::GetCharacterVariant(), int(O::VioletHat));
    EXPECT_FALSE(popup.loseIt->ActiveSelf());
    EXPECT_EQ(hidden_, 0);
    for (int i = 0; i < 140; ++i) engine_.Step(1.0f / 60);  // 2.33 s
    EXPECT_EQ(hidden_, 0);
    // These 20 frames bring the total to 160, about 2.67 s, so the two checks enclose the 2.5 s
    // delay from both sides.
    for (int i = 0; i < 20; ++i) engine_.Step(1.0f / 60);
    EXPECT_EQ(hidden_, 1) << "hidden 2.5 s after the advert";
    popup.OnLoseIt();
    EXPECT_EQ(hidden_, 1) << "hidden once";
}

TEST_F(UnlockPopupTest, LosingItLeavesTheOutfitLocked) {
    // The walk starts at entry 0. Entries 0 and 1 (outfits 5 and 2) are owned below, so entry 2,
    // Mario, is offered and 3 is stored.
    Var::SetInt(Var::unlock_index, 0);
    Collection().UnlockOutfit(O::VioletHat, false);
    Collection().UnlockOutfit(O::PinkGirl, false);
    UIUnlockCharacter& popup = Show();
    EXPECT_EQ(popup.Reward(), O::Mario);
    EXPECT_EQ(Var::GetInt(Var::unlock_index), 3);
    auto* group = popup.loseIt->GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(group->interactable) << "until its fade starts, 3 s later";

    // Unlike the advert's way out, this one hides within the call, so no frame is stepped before
    // the checks. The call is accepted although the button is not yet interactable, because it
    // goes straight to the handler.
    popup.OnLoseIt();
    EXPECT_FALSE(Collection().IsUnlocked(O::Mario));
    EXPECT_EQ(Var::GetInt(Var::unlock_progress), 0);
    EXPECT_EQ(hidden_, 1);
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
}

TEST_F(UnlockPopupTest, EveryListedOutfitOwnedHidesAtOnce) {
    VorlixKitGameConfig remote;
    // Both listed outfits are already owned, so the walk finds nothing to offer. The popup logs
    // the error and hides during the single frame that Show runs.
    remote.outfit_unlock_order = "0,30000";
    VorlixKit::SetGameConfig(remote);
    engine::LogCapture log;
    Show();
    EXPECT_TRUE(log.Contains("SHOULD NEVER COME HERE", engine::LogLevel::Error)) << log.Text();
    EXPECT_EQ(hidden_, 1);
}

}  // namespace

// The winter event: its season window and season year on server dates, the requirements, the
// menu's gift counter counting new gifts up, the reward panel granting the outfit then the gun,
// and a dropped gift flying to the hero and being counted, also when its flight is cut short.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/KeyValueStore.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/Var.h"
#include "engine/core/Template.h"
#include "foundation/GameResources.h"
#include "foundation/VorlixKit.h"
#include "game/UIGameplay.h"
#include "meta/winter/ChristmasGift.h"
#include "meta/winter/UIChristmasEventHandler.h"
#include "meta/winter/UIChristmasUnlockPromo.h"
#include "meta/winter/UIPresent.h"
#include "meta/winter/WinterEvent.h"
#include "support/GameSceneFixture.h"

namespace {

// Checks the winter rules first on plain records with the date passed in, then in the game scene
// through the menu counter, the reward panel and dropped gifts. Since the rules take the time as
// an argument, At and Remote can supply dates and season settings without a replaced clock. The
// scene tests share the single record in GameResources with the code they drive, so each sets its
// gift counts before showing or dropping anything. The config and the statics of WinterEvent
// outlive a test, and both fixtures reset them in TearDown.
std::int64_t At(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days d = year_month_day{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                      std::chrono::day(unsigned(day))};
    // Twelve hours on top give noon of the day, far from both midnights where the date would
    // change.
    return d.time_since_epoch().count() * WinterEvent::kDay + 12 * 3600;
}

// The default season runs over the turn of the year, from 12.5 to 1.15, and asks for 100 gifts of
// the first kind and 250 of the second.
void Remote(const std::string& start = "12.5", const std::string& end = "1.15", const std::string& req = "100,250") {
    VorlixKitGameConfig remote;
    remote.christmas_event_enabled = 1;
    remote.christmas_event_start_date = start;
    remote.christmas_event_end_date = end;
    remote.christmas_event_requirements = req;
    VorlixKit::SetGameConfig(remote);
    // Cleared after the new config is set, so that nothing kept from an earlier call, such as
    // another requirement list, answers in its place.
    WinterEvent::ResetStatics();
}

// The game booted without a scene: the record saves into the store and sends its analytics.
class WinterRulesTest : public testsupport::GameFixture {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void TearDown() override {
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        WinterEvent::ResetStatics();
        GameFixture::TearDown();
    }
};

TEST_F(WinterRulesTest, TheSeasonWindowIsOneDateRangeAcrossTheYearsEnd) {
    // Both ends of the window count as inside: 12.5 and 1.15 are accepted while 12.4 and 1.20 are
    // not. The 11.20 rows show that an earlier start widens the window, as 12.1 then falls into
    // it.
    const struct {
        const char* start;
        int month, day;
        bool can;
    } cases[] = {
        {"12.5", 12, 4, false}, {"12.5", 12, 5, true},  {"12.5", 12, 31, true}, {"12.5", 1, 15, true},
        {"12.5", 1, 20, false}, {"11.20", 12, 1, true}, {"11.20", 11, 19, false},
    };
    for (const auto& c : cases) {
        Remote(c.start);
        // A new record for each case, so no earlier run can block the start and the date alone
        // decides.
        ChristmasEvent record;
        EXPECT_EQ(WinterEvent::CanActivateEvent(record, true, At(2026, c.month, c.day)), c.can)
            << c.start << " on " << c.month << "." << c.day;
    }
    Remote();
    ChristmasEvent record;
    // The date is inside the window, so the refusal comes from the second argument alone.
    EXPECT_FALSE(WinterEvent::CanActivateEvent(record, false, At(2026, 12, 27))) << "the server time is not fresh";
    // Month and day are split by a dot, so the dash makes the text invalid. The fallback replaces
    // the date as a whole: the month is 1, not the 12 that could have been read.
    EXPECT_EQ(WinterEvent::ParseMonthDay("12-5", {1, 2}).month, 1) << "a bad date falls back";
}

TEST_F(WinterRulesTest, ARunStoresItsSeasonYearAndBlocksTheNextOneWhileItLasts) {
    Remote();
    ChristmasEvent january, december;
    // A January start counts towards the season that began the year before, so January 2025 and
    // December 2024 both store 2024.
    WinterEvent::StartEvent(january, At(2025, 1, 10));
    EXPECT_EQ(january.last_start, 2024);
    WinterEvent::StartEvent(december, At(2024, 12, 10));
    EXPECT_EQ(december.last_start, 2024);
    EXPECT_TRUE(december.showUI);
    // Starting a run gives the record one gift count for each of the two requirements.
    ASSERT_EQ(december.collected_gifts.size(), 2u);

    // The run began at noon on 10 December and lasts twenty days, to noon on the 30th. The 29th is
    // therefore inside it and the 31st is past it.
    EXPECT_TRUE(WinterEvent::IsEventActive(december, At(2024, 12, 29)));
    EXPECT_FALSE(WinterEvent::CanActivateEvent(december, true, At(2024, 12, 29))) << "a run is active";
    EXPECT_FALSE(WinterEvent::IsEventActive(december, At(2024, 12, 31))) << "twenty days are over";
    EXPECT_FALSE(WinterEvent::CanActivateEvent(december, true, At(2024, 12, 31))) << "this season's run is done";
    EXPECT_TRUE(WinterEvent::CanActivateEvent(december, true, At(2025, 1, 5))) << "the January window of a new year";
    EXPECT_EQ(WinterEvent::TimeLeft(december, december.start), 20 * WinterEvent::kDay);
    // The low 32 bits of this number are all zero, so a start cut down to 32 bits would become 0
    // and the run would seem long over.
    const std::int64_t big = std::int64_t(1) << 33;
    december.start = big;
    EXPECT_TRUE(WinterEvent::IsEventActive(december, big + 1)) << "start is a 64-bit time";
}

TEST_F(WinterRulesTest, RequirementsAreAtLeastOneWrapAroundAndSurviveABadList) {
    Remote("12.5", "1.15", "0,250");
    // The zero is raised to 1, so that a requirement is not met without a single gift. Index 3
    // wraps over two entries to 3 - 2 = 1, which is 250.
    EXPECT_EQ(WinterEvent::Requirement(0), 1);
    EXPECT_EQ(WinterEvent::Requirement(3), 250) << "wraps around";
    ChristmasEvent record;
    // 250 of 250 completes index 1. Index 3 has a requirement by wrapping but no count in this
    // record, so it is not complete.
    record.collected_gifts = {0, 250};
    EXPECT_TRUE(WinterEvent::CheckRequirementCompleted(record, 1));
    EXPECT_FALSE(WinterEvent::CheckRequirementCompleted(record, 3)) << "beyond the list";
    // A bad piece is skipped and the rest kept; with no valid piece the built-in list.
    Remote("12.5", "1.15", "100,,x");
    EXPECT_EQ(WinterEvent::GetRequirements(), (std::vector<int>{100}));
    Remote("12.5", "1.15", "x,,");
    EXPECT_EQ(WinterEvent::GetRequirements(), (std::vector<int>{100, 250}));
}

class WinterSceneTest : public testsupport::GameSceneFixture {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void TearDown() override {
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        WinterEvent::ResetStatics();
        GameSceneFixture::TearDown();
    }
};

UIPresent& Counter(int index) {
    // The counters are children of the handler and may be hidden at this time, so the search
    // includes inactive objects. The index follows their order in the hierarchy, and at() throws
    // if it is too large.
    UIChristmasEventHandler* handler = UIController::Instance()->GetPanel<UIGameplay>(UI::Gameplay)->christmasHandler.Get();
    EXPECT_NE(handler, nullptr);
    return *handler->GetGameObject().GetComponentsInChildren<UIPresent>(true).at(std::size_t(index));
}

// Flying boxes are siblings of the counter, so its parent's direct children are counted. Searching
// at position 0 and comparing with 0 tests whether the name begins with the prefix, whatever
// follows it.
int Boxes(const UIPresent& counter) {
    int count = 0;
    engine::Transform& parent = *counter.GetTransform().Parent();
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (parent.GetChild(i)->GetGameObject().Name().rfind("FlyingGift0", 0) == 0) ++count;
    return count;
}

TEST_F(WinterSceneTest, ThreeNewGiftsShowTheOldCountThenFlyInAndCountUp) {
    Remote();
    ChristmasEvent& record = GameResources::Instance()->christmas;
    record.collected_gifts = {37, 0};
    // Collected while the counter is still hidden, which leaves it three gifts behind: the record
    // says 40, the counter starts from 37.
    WinterEvent::CollectGift(record, 0, 3);
    EXPECT_NE(engine::Engine::Store().GetString(Var::christmas_event).find("[40,0]"), std::string::npos)
        << "each gift is saved: " << engine::Engine::Store().GetString(Var::christmas_event);

    UIPresent& counter = Counter(0);
    counter.GetGameObject().SetActive(true);
    EXPECT_EQ(counter.value->text, "37 / 100");
    EXPECT_NEAR(counter.fill->fillAmount, 0.37f, 1e-4f);
    // The boxes appear within two frames of showing the counter, one for each new gift: 40 - 37 =
    // 3.
    Step(2);
    EXPECT_EQ(Boxes(counter), 3);
    Seconds(0.8f);
    EXPECT_EQ(counter.Shown(), 37) << "the count waits for the boxes";
    // By now 1.6 seconds have passed since the boxes appeared and all three gifts are counted, so
    // the bar stands at 40 / 100 = 0.4.
    Seconds(0.8f);
    EXPECT_EQ(counter.value->text, "40 / 100");
    EXPECT_NEAR(counter.fill->fillAmount, 0.4f, 1e-4f);
    Seconds(1);
    EXPECT_EQ(Boxes(counter), 0) << "each box is gone once it landed";
    EXPECT_FALSE(counter.claim->ActiveSelf()) << "40 of 100 claims nothing";
}

TEST_F(WinterSceneTest, BothRequirementsMetGrantTheOutfitThenTheGunThenTellTheMenu) {
    Remote();
    ChristmasEvent& record = GameResources::Instance()->christmas;
    // Exactly the required numbers, so both rewards are due and the panel has to show them one
    // after the other.
    record.collected_gifts = {100, 250};
    Unlocks& owned = GameResources::Instance()->unlocks;
    int told = 0;
    auto s = UIChristmasUnlockPromo::onChristmasRewardsReceived.Subscribe([&] { ++told; });

    auto* panel = Ui().ShowAndReturn<UIChristmasUnlockPromo>(UI::ChristmasUnlockPromo);
    ASSERT_NE(panel, nullptr);
    // The same popup serves both rewards, so its data is read again after the first claim.
    UIWeeklyEventRewardPopup& popup = *panel->popup;
    Step();
    EXPECT_TRUE(popup.GetGameObject().ActiveSelf());
    EXPECT_EQ(popup.rwData.reward, UIWeeklyEventRewardPopup::RewardType::OUTFIT);
    EXPECT_EQ(popup.titleLabel->text, "WINTER EVENT!");
    // The outfit is granted and put on as the popup appears, before the button is pressed. The gun
    // has to wait its turn.
    EXPECT_TRUE(owned.IsUnlocked(Unlocks::Outfit(WinterEvent::kOutfitPrize)));
    EXPECT_FALSE(owned.IsUnlocked(WeaponType(WinterEvent::kGunPrize)));
    EXPECT_EQ(Var::GetCharacterVariant(), WinterEvent::kOutfitPrize);

    // The first claim moves on to the second reward, which is again granted and selected on
    // showing. Listeners are not told yet, since the panel is still open.
    popup.OnClaimButton();
    Step();
    EXPECT_EQ(popup.rwData.reward, UIWeeklyEventRewardPopup::RewardType::WEAPON);
    EXPECT_TRUE(owned.IsUnlocked(WeaponType(WinterEvent::kGunPrize)));
    EXPECT_EQ(Var::GetInt(Var::selected_weapon), WinterEvent::kGunPrize);
    EXPECT_EQ(told, 0);

    // The second claim has no reward left to show, so it closes the panel and tells the listeners
    // once.
    popup.OnClaimButton();
    Step();
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(WinterEvent::IsCompleted());
    // This date lies inside the season window and no run was started, so completion is what keeps
    // the event from starting again.
    EXPECT_FALSE(WinterEvent::CanActivateEvent(record, true, At(2026, 12, 27))) << "the event is over for good";
    const std::vector<std::string> events = Events("event");
    EXPECT_NE(std::find(events.begin(), events.end(), "event_winter_reward_1_received"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "event_winter_reward_2_received"), events.end());
}

TEST_F(WinterSceneTest, ADroppedGiftFliesToTheHeroAndIsCountedEvenWhenCutShort) {
    Remote();
    ChristmasEvent& record = GameResources::Instance()->christmas;
    record.collected_gifts = {0, 0};
    // The gift flies to the object with this tag, so the test cannot go on without a hero in the
    // scene.
    ASSERT_NE(engine::GameObject::FindWithTag("Player"), nullptr);
    engine::GameObject& enemy = engine::GameObject::Create("Enemy");
    enemy.GetTransform().SetPosition({0, 1, 8});

    auto drop = [&](int kind) {
        engine::GameObject* object = engine::Instantiate(GameResources::Instance()->christmasHat.get(), nullptr);
        ChristmasGift* gift = object->GetComponent<ChristmasGift>();
        // Set before the drop, because it decides which of the two counts the gift is added to.
        gift->rewardIndex = kind;
        gift->GetTransform().SetPosition({0, 2, 8});
        gift->Drop(enemy.GetTransform());
        gift->Drop(enemy.GetTransform());  // once only
        EXPECT_NE(object->GetComponent<engine::Rigidbody>(), nullptr);
        return gift;
    };
    drop(0);
    Seconds(0.5f);
    EXPECT_EQ(record.collected_gifts[0], 0) << "still flying";
    // Two more seconds let the gift arrive. The count is 1 although Drop was called twice, so the
    // second call started no second gift.
    Seconds(2);
    EXPECT_EQ(record.collected_gifts[0], 1);

    drop(1);
    // Long enough for the box to be in the air but too short for it to arrive; the first gift was
    // still flying after 0.5 seconds.
    Seconds(0.3f);
    engine::GameObject* flying = engine::GameObject::Find("SecondGiftBox");
    ASSERT_NE(flying, nullptr);
    GiftToken* token = flying->GetComponent<GiftToken>();
    ASSERT_NE(token, nullptr);
    engine::Destroy(&token->GetGameObject());  // the level ends under it
    // The step lets the destruction take effect. The gift is then counted because its token goes
    // away, not because it reached the hero.
    Step();
    EXPECT_EQ(record.collected_gifts[1], 1) << "a gift in flight when the level ends is counted";
}

}  // namespace

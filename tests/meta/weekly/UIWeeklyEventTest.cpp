// The weekly event screen's rules that need no scene: the advert debt, the screen's record and its
// one-time remote default, and the board's moves on a small board (hops, the lap crossing, the
// landing order, the greying wave).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/KeyValueStore.h"
#include "foundation/GameResources.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"
#include "foundation/records/RoomBonus.h"
#include "meta/weekly/UIWeeklyEvent.h"
#include "meta/weekly/UIWeeklyEventLogic.h"
#include "meta/weekly/UIWeeklyEventMap.h"

namespace {

// Puts together in code just what the rules need: a screen bound to a logic with a settable clock,
// and a board of sixteen tiles with a listener that logs its calls. The screen tests move the
// clock and see how the advert debt and the stored record respond. The board tests step the engine
// in fixed frames and then read the call log, the figure's position and the grey level of the
// tiles. The bonus provider and the game config are global, so the screen fixture resets both in
// TearDown.
constexpr std::int64_t kNow = 1'578'400'000;  // inside week 1, its board open

class ClockLogic : public UIWeeklyEventLogic {
public:
    static inline std::int64_t server = kNow;
    // Passes the number on as it is, -1 included, and leaves the status alone.
    std::int64_t GetServerTime() override { return server; }
};

class TimerBonus : public IRoomBonuses {
public:
    int minutes = 0;
    // Answers in minutes and for the timer bonus only, so no other bonus type can influence a
    // result.
    int GetTotalBonusForRoomCompletitions(RoomBonusType type) const override {
        return type == RoomBonusType::MINUS_HOUR_FOR_ALL_TIMER ? minutes : 0;
    }
};

class WeeklyScreenTest : public testing::Test {
protected:
    void SetUp() override {
        ClockLogic::server = kNow;
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        engine::GameObject::Create("Resources").AddComponent<GameResources>();
        IRoomBonuses::SetCurrent(&bonus_);
        // Made last, because the logic deals its week on creation from the clock, config and
        // resources prepared above.
        logic_ = &engine::GameObject::Create("GameplayController").AddComponent<ClockLogic>();
    }
    void TearDown() override {
        // The global pointer refers to a member of this fixture and must be cleared before that
        // member is destroyed.
        IRoomBonuses::SetCurrent(nullptr);
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
    }
    UIWeeklyEvent& Screen() {
        UIWeeklyEvent& screen = engine::GameObject::Create("WeeklyEvent").AddComponent<UIWeeklyEvent>();
        // No scene wires the reference here, so it is set by hand, and the record is loaded once
        // the logic is in place.
        screen.logic = engine::Ref<UIWeeklyEventLogic>(logic_);
        screen.LoadData();
        return screen;
    }

    // Declared before the engine and so destroyed after it: anything that lives in the engine goes
    // before the bonus provider does.
    TimerBonus bonus_;
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    ClockLogic* logic_ = nullptr;
};

TEST_F(WeeklyScreenTest, EachAdvertAddsACooldownOfDebtAndTheOfferReturnsAsItMelts) {
    UIWeeklyEvent& screen = Screen();
    EXPECT_TRUE(screen.IsAdButtonAvailable()) << "no advert watched yet";
    // The first advert sets the end of the debt to kNow + 1800. The second, 10 seconds later, adds
    // 1800 to that end and does not count from the present, which gives kNow + 3600.
    screen.SetTimerForAd();
    ClockLogic::server += 10;
    screen.SetTimerForAd();
    EXPECT_EQ(screen.data.timestampAdTimeEnds, kNow + 3600);
    EXPECT_EQ(screen.GetAdButtonTimeRemainingTotal(), 3590);
    EXPECT_EQ(screen.GetAdDiceAvailableCount(), 0);
    EXPECT_FALSE(screen.IsAdButtonAvailable());
    // The offer comes back once less than one cooldown is owed: 3590 seconds of debt minus 1800
    // leaves 1790 to wait.
    EXPECT_EQ(screen.GetAdButtonTimeRemainingNext(), 1790);

    // The debt is now 3600 - 1801 = 1799 seconds, just under one cooldown, so one of the two
    // adverts is on offer again.
    ClockLogic::server = kNow + 1801;  // less than one cooldown of debt left
    EXPECT_EQ(screen.GetAdDiceAvailableCount(), 1);
    EXPECT_TRUE(screen.IsAdButtonAvailable());

    ClockLogic::server = kNow + 10;
    // The hour is taken off the 3590 seconds still owed, which leaves no debt at all.
    bonus_.minutes = 60;  // the base's bonus shortens every timer by an hour
    EXPECT_TRUE(screen.IsAdButtonAvailable());

    // The bonus of 60 minutes is still in force, so it is the clock alone that withdraws the
    // offer.
    ClockLogic::server = -1;  // without trusted time there is no offer
    EXPECT_FALSE(screen.IsAdButtonAvailable());
}

TEST_F(WeeklyScreenTest, TheRecordTakesTheRemoteAutoRollOnceThenKeepsThePlayersChoice) {
    // A record stored before the default flag existed.
    engine::Engine::Store().SetString(UIWeeklyEvent::KEY_STORE, R"({"timestampAdTimeEnds":-1,"autoroll":false})");
    UIWeeklyEvent& screen = Screen();
    EXPECT_TRUE(screen.data.autoroll) << "the remote default we_auto_roll 1";
    EXPECT_TRUE(screen.data.defaults_set_for_171);
    // The second load finds the flag already set, so the remote default of 1 does not overwrite
    // the false saved here.
    screen.data.autoroll = false;
    screen.SaveData();
    screen.LoadData();
    EXPECT_FALSE(screen.data.autoroll);
    EXPECT_EQ(engine::Engine::Store().GetString(UIWeeklyEvent::KEY_STORE),
              R"({"timestampAdTimeEnds":-1,"autoroll":false,"defaults_set_for_171":true})");
}

// A listener that writes down what the board tells it.
class Listener : public IWeeklyBoardListener {
public:
    // One list for the three callbacks, so the order between different kinds of call can be
    // checked as well.
    std::vector<std::string> heard;
    void OnPlayerFinishLap() override { heard.push_back("lap"); }
    void OnTileStand(UIWeeklyEventTile& tile) override { heard.push_back("stand " + tile.GetGameObject().Name()); }
    void OnMapMoveEnd() override { heard.push_back("end"); }
};

class WeeklyBoardTest : public testing::Test {
protected:
    // Sixteen tiles in a row (the board works with any layout), the figure and the flag.
    void SetUp() override {
        engine::GameObject& root = engine::GameObject::Create("Map");
        engine::GameObject& path = engine::GameObject::Create("Path", &root.GetTransform());
        for (int i = 0; i < 16; ++i) {
            engine::GameObject& t = engine::GameObject::Create("T" + std::to_string(i), &path.GetTransform());
            // The x position equals the tile's index, so each tile has its own place and the
            // figure's position tells which tile it stands on.
            t.GetTransform().SetLocalPosition({float(i), 0, 0});
            UIWeeklyEventTile& tile = t.AddComponent<UIWeeklyEventTile>();
            engine::GameObject& step = engine::GameObject::Create("Step", &t.GetTransform());
            tile.stepLocation = engine::Ref<engine::Transform>(&step.GetTransform());
            tiles_.push_back(&tile);
        }
        engine::GameObject& figure = engine::GameObject::Create("Figure", &root.GetTransform());
        board_ = &root.AddComponent<UIWeeklyEventMap>();
        board_->path = engine::Ref<engine::Transform>(&path.GetTransform());
        board_->player = engine::Ref<engine::Transform>(&figure.GetTransform());
        // Called by hand once path and player are set, so that the board finds both filled in.
        board_->Awake();
        board_->parent = &listener_;
    }
    // Runs whole frames of 1/60 second and drops a remaining fraction: 0.2 s makes 12 steps.
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60); ++i) engine_.Step(1.0f / 60);
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    std::vector<UIWeeklyEventTile*> tiles_;
    UIWeeklyEventMap* board_ = nullptr;
    Listener listener_;
};

TEST_F(WeeklyBoardTest, AnEightEntryLayoutRepeatsAndOnlyTileZeroIsTheFinish) {
    std::vector<WeeklyMapData> data;
    // The values 10 to 17 are all different, so each tile shows which entry it took: tile 15 uses
    // entry 15 - 8 = 7 and gets 17.
    for (int i = 0; i < 8; ++i) data.push_back({WeeklyTile::RewardType(i % 4), 10 + i});
    board_->SetupMap(data);
    EXPECT_EQ(tiles_[8]->reward, tiles_[0]->reward);
    EXPECT_EQ(tiles_[8]->value, 10);
    EXPECT_EQ(tiles_[15]->value, 17);
    EXPECT_EQ(tiles_[0]->type, WeeklyTile::TileType::FINISH);
    // Tile 8 repeats the reward of entry 0 but not its role, since the finish goes by the tile's
    // place on the board.
    EXPECT_EQ(tiles_[8]->type, WeeklyTile::TileType::SIMPLE);
    // With sixteen tiles to a lap, progress 33 is two full laps and one step, and progress 18
    // stands on tile 18 - 16 = 2.
    EXPECT_EQ(board_->GetLoopCountForProgress(33), 2);
    EXPECT_EQ(board_->GetTileAtProgress(18), tiles_[2]);
}

TEST_F(WeeklyBoardTest, AMoveOverTheStartHopsTileByTileAndLandsInOrder) {
    board_->SetupMap({{WeeklyTile::RewardType::GEMS, 25}, {WeeklyTile::RewardType::CASH, 5}});
    // The arguments match those of the hopping move below, except for the callback; it is being
    // the first placement that makes the figure jump.
    board_->SetPathPosition(14, true, nullptr);  // the first placement is instant
    EXPECT_EQ(board_->player->Position(), tiles_[14]->GetStepPosition());
    EXPECT_FLOAT_EQ(tiles_[14]->grayscale, 1) << "tiles 1 to 14 of the lap are grey";
    EXPECT_FLOAT_EQ(tiles_[0]->grayscale, 0);

    bool finished = false;
    // From 14 to 18 takes four hops: to tile 15, onto the start at 16, then to tiles 1 and 2. The
    // lap is crossed on the second.
    board_->SetPathPosition(18, true, [&] { finished = true; });
    ASSERT_TRUE(board_->IsMoving());
    Seconds(0.2f);
    EXPECT_TRUE(listener_.heard.empty()) << "the first hop (14 to 15) crosses nothing";
    Seconds(0.3f);  // 0.125 s into the hop from 15 onto the start (at time scale 1.15)
    ASSERT_EQ(listener_.heard, (std::vector<std::string>{"lap"}));
    Seconds(3);
    // The list is compared whole, so it also proves that the tiles passed on the way, 15, 0 and 1,
    // are not reported as stood on.
    EXPECT_EQ(listener_.heard, (std::vector<std::string>{"lap", "stand T2", "end"}));
    EXPECT_TRUE(finished);
    EXPECT_EQ(board_->player->Position(), tiles_[2]->GetStepPosition());
    EXPECT_FLOAT_EQ(tiles_[5]->grayscale, 0) << "the wave cleared the lap's grey";
    EXPECT_FLOAT_EQ(tiles_[1]->grayscale, 1) << "hopped off on the new lap";
    EXPECT_FLOAT_EQ(tiles_[2]->grayscale, 1) << "greyed on landing";
    EXPECT_FLOAT_EQ(tiles_[0]->grayscale, 0) << "the start is never greyed by a hop-off";
}

}  // namespace

// game::Boot is the one start of the program, the tests and the benchmarks: a second boot in the
// same process, after a level has been played and left its statics behind, starts like the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Config.h"
#include "foundation/Debugger.h"
#include "foundation/GameServices.h"
#include "foundation/Stats.h"
#include "foundation/TimeScaleController.h"
#include "foundation/Tracker.h"
#include "foundation/Var.h"
#include "foundation/VorlixKitServerTime.h"
#include "foundation/records/RoomBonus.h"
#include "game/Game.h"
#include "game/Gameplay.h"
#include "level/patterns/Level.h"
#include "screens/UIController.h"
#include "screens/UIExit.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// What a boot leaves in the statics a run changes, in one comparable value.
auto Statics() {
    return std::make_tuple(Tracker::TotalKills(Tracker::kills), Tracker::TotalKills(Tracker::previousData), Stats::lifetime.contractsStarted,
                           UIExit::quitRequested, UIController::debugEnabled, Level::addShop, Level::addSkinShop,
                           bool(Level::storyCanUnlockMore), Level::DEBUG, Var::secretMissionEnabled,
                           Var::heavyConfig.loaded.load(), Var::heavyConfig.randomizerPatterns.size(),
                           GameServices::interstitialPlaying, Debugger::adsAutoFinish,
                           VorlixKitServerTime::ConfigUpdated(), IRoomBonuses::Current() == nullptr);
}

// Boots as the program does, parses the heavy configuration and counts the errors of a time-scale
// request with no controller in charge (the fault is reported once per process start).
struct BootRun {
    decltype(Statics()) statics;
    int missingControllerErrors = 0;
};

BootRun BootAndPlay(bool play) {
    BootRun run;
    engine::Engine engine(engine::Engine::Settings{SLOWMO_ASSET_DIR, true});
    engine::Sdk::Start({std::filesystem::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"});
    game::Boot();
    Config::Load();
    run.statics = Statics();
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error && line.find("no TimeScaleController exists") != std::string_view::npos)
            ++run.missingControllerErrors;
    });
    TimeScaleController::RequestScale(1, "BootTest");
    TimeScaleController::RequestScale(1, "BootTest");
    engine::Log::RemoveSink(sink);
    if (play) {
        // A level played and left as a player leaves it: run started, kills counted, quit asked.
        engine::SceneManager::LoadScene("Gameplay");
        for (int i = 0; i < 20; ++i) engine.Step(kFrame);
        engine::Input::FingerDown(0, {540, 1200});
        engine.Step(kFrame);
        engine::Input::FingerUp(0, {540, 1200});
        for (int i = 0; i < 60; ++i) engine.Step(kFrame);
        for (int i = 0; i < 4; ++i) Tracker::OnKilled(EnemyCategory::Default, 0);
        Tracker::Save();
        Tracker::Clear();
        Stats::lifetime.contractsStarted = 2;
        UIExit::quitRequested = true;
        UIController::debugEnabled = true;
        Level::addShop = true;
        Level::storyCanUnlockMore = [] { return true; };
        Var::secretMissionEnabled = true;
        GameServices::interstitialPlaying = true;
    }
    engine::Sdk::Shutdown();
    return run;
}

TEST(BootTest, ASecondBootStartsLikeTheFirst) {
    const BootRun first = BootAndPlay(true);
    EXPECT_FALSE(std::get<4>(first.statics)) << "a boot starts with no quit asked";
    EXPECT_TRUE(std::get<11>(first.statics)) << "the heavy configuration is parsed";
    const BootRun second = BootAndPlay(false);
    EXPECT_TRUE(first.statics == second.statics);
    EXPECT_EQ(first.missingControllerErrors, 1);
    EXPECT_EQ(second.missingControllerErrors, 1) << "each start reports the missing controller once";
}

}  // namespace

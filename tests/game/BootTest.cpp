// game::Host is the one start of the program, the tests and the benchmarks: a second boot in the
// same process, after a level has been played and left its statics behind, starts like the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <ostream>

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
#include "game/Host.h"
#include "level/patterns/Level.h"
#include "screens/UIController.h"
#include "screens/UIExit.h"
#include "screens/widgets/DataLoader.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// What a boot leaves in the statics a run changes.
struct BootStatics {
    // The comparison below is memberwise, so a field added here is compared automatically, but it
    // says something only once Statics() fills it and is readable in a failure only once PrintTo
    // prints it.
    int kills = 0, previousKills = 0, contractsStarted = 0;
    bool quitRequested = false, debugEnabled = false, addShop = false, addSkinShop = false;
    bool storyCanUnlockMore = false, patternTrace = false, secretMissionEnabled = false;
    bool heavyConfigLoaded = false;
    std::size_t randomizerPatterns = 0;
    bool interstitialPlaying = false, adsAutoFinish = false, serverConfigUpdated = false, noRoomBonuses = false;
    bool loaderMissingReported = false;

    bool operator==(const BootStatics&) const = default;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failed comparison would print raw bytes.
void PrintTo(const BootStatics& s, std::ostream* out) {
    *out << "kills " << s.kills << ", previous kills " << s.previousKills << ", contracts " << s.contractsStarted
         << ", quit " << s.quitRequested << ", debug " << s.debugEnabled << ", shop " << s.addShop << ", skin shop "
         << s.addSkinShop << ", story unlock " << s.storyCanUnlockMore << ", trace " << s.patternTrace << ", secret mission "
         << s.secretMissionEnabled << ", heavy config " << s.heavyConfigLoaded << " (" << s.randomizerPatterns
         << " patterns), interstitial " << s.interstitialPlaying << ", ads auto " << s.adsAutoFinish << ", server config "
         << s.serverConfigUpdated << ", no room bonuses " << s.noRoomBonuses << ", loader missing reported "
         << s.loaderMissingReported;
}

// The initialisers must keep the order in which the struct declares its fields, or the code does
// not compile. Pointers and callbacks are reduced to whether they are set, since an address may
// differ between two equal boots.
BootStatics Statics() {
    return {.kills = Tracker::TotalKills(Tracker::kills),
            .previousKills = Tracker::TotalKills(Tracker::previousData),
            .contractsStarted = Stats::lifetime.contractsStarted,
            .quitRequested = UIExit::quitRequested,
            .debugEnabled = UIController::debugEnabled,
            .addShop = Level::addShop,
            .addSkinShop = Level::addSkinShop,
            .storyCanUnlockMore = bool(Level::storyCanUnlockMore),
            .patternTrace = Level::DEBUG,
            .secretMissionEnabled = Var::secretMissionEnabled,
            .heavyConfigLoaded = Var::heavyConfig.loaded.load(),
            .randomizerPatterns = Var::heavyConfig.randomizerPatterns.size(),
            .interstitialPlaying = GameServices::interstitialPlaying,
            .adsAutoFinish = Debugger::adsAutoFinish,
            .serverConfigUpdated = VorlixKitServerTime::ConfigUpdated(),
            .noRoomBonuses = IRoomBonuses::Current() == nullptr,
            .loaderMissingReported = UILoaderSpinner::missingReported};
}

// Boots as the program does, parses the heavy configuration and counts the errors of a time-scale
// request with no controller in charge (the fault is reported once per process start).
struct BootRun {
    BootStatics statics;
    int missingControllerErrors = 0;
};

// Boots, takes the snapshot, provokes the controller error and then, if asked, leaves the statics
// changed for the next boot to deal with. The snapshot is returned by value, so what happens after
// it does not alter it.
BootRun BootAndPlay(bool play) {
    BootRun run;
    game::Host host({.assetRoot = SLOWMO_ASSET_DIR});
    host.Start();
    Config::Load();
    // Taken after the configuration is parsed, so its fields are filled, and before any play, so
    // it shows only what the boot left.
    run.statics = Statics();
    // The sink writes to the local run through a reference, so it must be removed before this
    // function returns; a later log line would otherwise write to a dead object.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error && line.find("no TimeScaleController exists") != std::string_view::npos)
            ++run.missingControllerErrors;
    });
    // No gameplay scene is loaded yet, so no controller exists. The request is made twice to show
    // that the second one stays silent.
    TimeScaleController::RequestScale(1, "BootTest");
    TimeScaleController::RequestScale(1, "BootTest");
    engine::Log::RemoveSink(sink);
    if (play) {
        // A level played and left as a player leaves it: run started, kills counted, quit asked.
        engine::SceneManager::LoadScene("Gameplay");
        for (int i = 0; i < 20; ++i) host.Step(kFrame);
        // Press and release fall in separate frames so that the game sees the finger down before
        // it goes up. The 60 frames that follow give the started run one second.
        engine::Input::FingerDown(0, {540, 1200});
        host.Step(kFrame);
        engine::Input::FingerUp(0, {540, 1200});
        for (int i = 0; i < 60; ++i) host.Step(kFrame);
        for (int i = 0; i < 4; ++i) Tracker::OnKilled(EnemyCategory::Default, 0);
        Tracker::Save();
        Tracker::Clear();
        // This short play does not reach these statics by itself, so they are set by hand to
        // values a fresh boot should not show. One that the next start fails to reset then makes
        // the two snapshots differ.
        Stats::lifetime.contractsStarted = 2;
        UIExit::quitRequested = true;
        UIController::debugEnabled = true;
        Level::addShop = true;
        // The lambda captures nothing, so it stays valid in the static after this function has
        // returned.
        Level::storyCanUnlockMore = [] { return true; };
        Var::secretMissionEnabled = true;
        GameServices::interstitialPlaying = true;
        UILoaderSpinner::missingReported = true;
    }
    // The host is still alive here; it is destroyed only when the function returns.
    engine::Sdk::Shutdown();
    return run;
}

// The order matters: the first run must play, or the second would have nothing to clear. Equality
// alone is not enough either, since two boots that were wrong in the same way would match, so some
// fields of the first are checked against fixed values.
TEST(BootTest, ASecondBootStartsLikeTheFirst) {
    const BootRun first = BootAndPlay(true);
    EXPECT_FALSE(first.statics.quitRequested) << "a boot starts with no quit asked";
    EXPECT_FALSE(first.statics.debugEnabled);
    EXPECT_TRUE(first.statics.heavyConfigLoaded) << "the heavy configuration is parsed";
    EXPECT_GT(first.statics.randomizerPatterns, 0u);
    const BootRun second = BootAndPlay(false);
    EXPECT_EQ(first.statics, second.statics);
    EXPECT_EQ(first.missingControllerErrors, 1);
    // A count of 0 here would mean that the first boot's mark for an error already reported had
    // survived into the second.
    EXPECT_EQ(second.missingControllerErrors, 1) << "each start reports the missing controller once";
}

}  // namespace

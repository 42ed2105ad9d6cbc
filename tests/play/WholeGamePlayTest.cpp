// The whole game played by one player from a fresh save, headless, with the shipped remote record
// and a server time fixed in November: aimed taps in the runs and taps on the screens' buttons (see
// play/WholePlayer.h) through level 100 and on, meeting the promos, shop stops, missions, base,
// weekly board and secret mission as they come. Then a restart on the same save at a server time
// in the winter season, the season's switch on as its record delivers it, for the winter promo and
// gifts. No line is logged as an error, no screen is missing, and every screen of the panel system
// is reached but those listed below with their reasons. The game's random sources and the seeds
// its levels draw from the device's clock are fixed, so the same play twice writes the same
// analytics lines and the same stored rows.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "combat/hazards/Explosive.h"
#include "engine/core/Scene.h"
#include "engine/platform/Random.h"
#include "engine/data/Json.h"
#include "meta/winter/WinterEvent.h"
#include "play/BasePlayFixture.h"
#include "play/WholePlayer.h"
#include "play/WholeShots.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using wholeplay::WholePlayer;

constexpr std::int64_t k10November2026 = 1'794'312'000, k27December2026 = 1'798'372'800;  // 12:00 UTC
constexpr int kLevels = 127;  // the story opens at 125
// A level runs about 20 s of game time: 100 levels and their screens fit well inside this.
constexpr int kMaxFrames = 3000 * 30;

// Panels of the game scene that no play reaches, with the reason.
const std::map<UI, const char*> kUnreachable = {
    {UI::ChristmasUnlockPromo, "opens from a present whose counter is full: 100 gifts of one kind, some sixty "
                               "levels of winter play"},
    {UI::ComingSoon, "nothing in code opens it, as the game's panel table has it: the story's last page carries "
                     "its own coming-soon card"},
};

std::map<std::string, std::string> StoredRows(const fs::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &query, nullptr) == SQLITE_OK)
        while (sqlite3_step(query) == SQLITE_ROW) {
            auto text = [&](int column) {
                const unsigned char* t = sqlite3_column_text(query, column);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            // The missions' record keeps the device's wall clock against the server's: the one
            // clock of the save that the test cannot fix.
            static const std::regex device("\"deviceToServerTimeDifference\":-?[0-9]+");
            rows[text(0)] = std::regex_replace(text(1) + " " + text(2), device, "\"deviceToServerTimeDifference\":_");
        }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

class WholeGamePlayTest : public baseplay::BasePlayFixture {
protected:
    WholeGamePlayTest() : BasePlayFixture("whole_play") {}

    // The shipped remote record, delivered at `serverTime`, with `edit` on its settings.
    game::Host::Settings Settings(std::int64_t serverTime, const std::function<void(Json&)>& edit = {}) {
        Json remote = Json::parse(testsupport::ReadFile(fs::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"));
        remote["runtime"] = {{"timestamp", serverTime}, {"country", "US"}};
        if (edit) edit(remote["game_settings"]);
        const fs::path file = dir_ / ("remote_" + std::to_string(serverTime) + ".json");
        std::ofstream(file) << remote.dump();
        game::Host::Settings settings = testsupport::HostSettings();
        settings.sdk.remoteConfigFile = file;
        return settings;
    }

    // A start on the save with the game's random sources seeded as a fixed clock would seed them.
    void BootAt(std::int64_t serverTime, const std::function<void(Json&)>& edit = {}) {
        Boot(Settings(serverTime, edit));
        engine::Random::InitState(std::uint32_t(serverTime));
        Explosive::Random().seed(std::uint32_t(serverTime));
    }

    // The whole play from a fresh save to shown level `last` and on through two winter levels;
    // `player` keeps what it met.
    void PlayWhole(WholePlayer& player, int last = kLevels) {
        player.fixedLevelSeeds = true;
        fs::remove(dir_ / "save.db");
        // WHOLE_PLAY_LOG=folder keeps the play's log there, to see where a player got stuck.
        if (const char* folder = std::getenv("WHOLE_PLAY_LOG")) {
            engine::Log::CloseFile();
            engine::Log::OpenFile(fs::path(folder) / std::to_string(++plays_));
        }
        // WHOLE_PLAY_SHOTS=folder draws one frame of each view in a window on DISPLAY and keeps
        // it there as PNG (the screens no play reaches too, opened by hand at the end).
        std::optional<wholeplay::WholeShots> shots;
        if (const char* folder = std::getenv("WHOLE_PLAY_SHOTS")) {
            shots.emplace(folder);
            player.beforeStep = [&] { shots->BeforeStep(); };
            player.afterStep = [&](const std::string& view) { shots->AfterStep(view); };
            player.looking = [&] { return shots->Looking(); };
            shots->Open("");
        }
        BootAt(k10November2026);
        engine::SceneManager::LoadScene("Gameplay");
        ASSERT_TRUE(player.PlayTo(*engine_, last + 1, kMaxFrames)) << Stuck(player);
        registered_.clear();
        for (const auto& [id, panel] : UIController::Instance()->panels) registered_.push_back(id);
        Stop();

        // The winter season: its promo starts the event, and the runs' gifts are collected.
        if (shots) {
            shots->Close();
            shots->Open("winter");
        }
        BootAt(k27December2026, [](Json& s) { s["christmas_event_enabled"] = 1; });
        engine::SceneManager::LoadScene("Gameplay");
        ASSERT_TRUE(player.PlayTo(*engine_, WholePlayer::Level() + 2, 200 * 30)) << Stuck(player);
        gifts_ = engine_->Store().GetString("christmas_event");
        reached_ = WholePlayer::Level();
        if (shots) ShootUnreachable(player, *shots);
        Stop();
        if (shots) shots->Close();
        rows_ = StoredRows(dir_ / "save.db");
    }

    // The screens no play reaches, each opened by hand and drawn once it has settled; the play's
    // record of screens seen is left as the play made it (an error they log is kept).
    void ShootUnreachable(WholePlayer& player, wholeplay::WholeShots& shots) {
        const std::map<UI, int> seen = player.seen;
        player.beforeStep = nullptr;
        player.afterStep = nullptr;
        player.looking = nullptr;
        for (const auto& [id, why] : kUnreachable) {
            // The reward panel hides at once unless a gift counter is full and its gift not yet
            // received: the first counter is filled as sixty more winter levels would.
            if (ChristmasEvent* record = WinterEvent::Record(); record && id == UI::ChristmasUnlockPromo) {
                if (record->collected_gifts.empty()) record->collected_gifts.resize(1);
                record->collected_gifts[0] = WinterEvent::Requirement(0);
            }
            UIController::Instance()->Show(id);
            for (int i = 0; i < 45; ++i) engine_->Step(wholeplay::kFrame);
            shots.ShootNow(*engine_, EnumName(id));
            UIController::Instance()->Hide(id);
            for (int i = 0; i < 30; ++i) engine_->Step(wholeplay::kFrame);
        }
        player.seen = seen;
    }

    static std::string Stuck(const WholePlayer& player) {
        std::string out;
        for (const std::string& s : player.stuck) out += s + "\n";
        return out;
    }

    std::vector<UI> registered_;
    std::string gifts_;
    int reached_ = 0;
    int plays_ = 0;
    std::map<std::string, std::string> rows_;
};

TEST_F(WholeGamePlayTest, AFreshSaveIsPlayedPastLevelHundredThroughEveryScreen) {
    const double start = wholeplay::CpuSeconds();
    WholePlayer player;
    PlayWhole(player);
    const double cpu = wholeplay::CpuSeconds() - start;
    std::cout << "[whole play] " << cpu << " s of CPU, levels up to " << reached_ << std::endl;

    std::string errors;
    for (const std::string& line : player.errors) errors += line + "\n";
    EXPECT_TRUE(player.errors.empty()) << errors;
    // With the shipped settings nothing is worth a warning either (a missing animator trigger was).
    std::string warnings;
    for (const std::string& line : player.warnings) warnings += line + "\n";
    EXPECT_TRUE(player.warnings.empty()) << warnings;
    EXPECT_TRUE(player.stuck.empty()) << Stuck(player);

    std::string seen;
    for (const auto& [id, times] : player.seen) seen += " UI::" + EnumName(id) + " x" + std::to_string(times);
    std::cout << "[whole play] screens:" << seen << std::endl;
    for (UI id : registered_) {
        if (id == UI::Gameplay || kUnreachable.contains(id)) continue;
        EXPECT_TRUE(player.seen.contains(id)) << "UI::" << EnumName(id) << " was never shown";
    }
    for (const auto& [id, why] : kUnreachable)
        EXPECT_FALSE(player.seen.contains(id)) << "UI::" << EnumName(id) << " is listed as unreachable but was shown";

    // Levels won and lost: every level to 100 is passed; the idle ones were lost, then retried
    // or skipped.
    for (int level = 1; level <= 100; ++level)
        EXPECT_TRUE(player.won.contains(level) || player.lost.contains(level)) << "level " << level;
    for (int level : player.idleLevels) EXPECT_TRUE(player.lost.contains(level)) << "level " << level << " not lost";
    EXPECT_GT(player.baseBuilds, 0) << "nothing was built in the base";
    EXPECT_GT(player.diceRolls, 0) << "the weekly dice were never rolled";
    EXPECT_GT(player.secretMissions, 0) << "no secret mission was played";
    EXPECT_NE(gifts_.find("collected_gifts"), std::string::npos) << gifts_;
}

// Two plays from fresh saves, on the same server time, by the same taps, with the random sources
// and the levels' clock seeds fixed: they write the same analytics lines and the same save. Each
// goes to level 64, past the base, the secret mission and the weekly board, and through winter:
// two whole plays would pass the test command's two minutes on a busy machine.
TEST_F(WholeGamePlayTest, TheSamePlayTwiceWritesTheSameAnalyticsAndTheSameSave) {
    constexpr int kReplayed = 64;
    WholePlayer first;
    PlayWhole(first, kReplayed);
    const std::map<std::string, std::string> rows = rows_;
    WholePlayer second;
    PlayWhole(second, kReplayed);
    EXPECT_GT(second.diceRolls, 0) << "the replay reaches the weekly board";
    ASSERT_TRUE(first.stuck.empty() && second.stuck.empty()) << Stuck(first) << Stuck(second);
    ASSERT_FALSE(first.analytics.empty());
    EXPECT_EQ(first.analytics.size(), second.analytics.size());
    const std::size_t n = std::min(first.analytics.size(), second.analytics.size());
    for (std::size_t i = 0; i < n; ++i)
        if (first.analytics[i] != second.analytics[i]) {
            ADD_FAILURE() << "analytics line " << i << " differs:\n  " << first.analytics[i] << "\n  " << second.analytics[i];
            break;
        }
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.size(), rows_.size());
    for (const auto& [key, value] : rows) {
        const auto other = rows_.find(key);
        EXPECT_TRUE(other != rows_.end() && other->second == value)
            << "stored row " << key << ":\n  " << value << "\n  " << (other == rows_.end() ? "(none)" : other->second);
    }
}

}  // namespace

// The save store: per-key defaults from the remote record, the fresh-install marker, currencies,
// the secret-mission checkpoint, adaptive clamps, reward readers, records and the stored forms.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Engine.h"
#include "engine/data/FieldList.h"
#include "engine/data/KeyValueStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Random.h"
#include "engine/time/Tweens.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "foundation/UIFader.h"

namespace {

// Var's static functions are called on one side, and the raw key-value store and the remote config
// on the other, to pin down which key each call reads or writes and what an absent or unreadable
// value gives. The fixture gives every test a new engine and store but has to reset the static
// state of Var and VorlixKit itself. Small record types stand in for the game's own when JSON
// loading is tested. The last test leaves the fixture, writes a real file and reads it back
// through SQLite.
struct Progress {  // a class record
    int seed = 7;
    std::vector<std::string> used;
    ENGINE_FIELDS(seed, used)
};

// Nested in the record below to show that zeroing reaches inner records as well; its default of 3
// makes the difference visible.
struct Inner {
    int count = 3;
    ENGINE_FIELDS(count)
};

struct Stage {  // a value record: loads as all zero when its text is empty or bad
    // With this flag LoadData returns the record itself, and without it an optional. The defaults
    // below differ from zero so that a new record and a zeroed one can be told apart.
    static constexpr bool kValueRecord = true;
    int index = 5;
    float speed = 1.5f;
    std::string name = "start";
    Inner inner;
    ENGINE_FIELDS(index, speed, name, inner)
};

class VarTest : public testing::Test {
protected:
    void SetUp() override {
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        // The flag and the listeners are static and would otherwise carry over from an earlier
        // test.
        Var::secretMissionEnabled = false;
        Var::OnMoneyEarned.Clear();
    }
    void TearDown() override { VorlixKit::SetGameConfig(VorlixKitGameConfig{}); }

    // Starts from the default config each time, so a second call also undoes what the first one
    // changed. It takes a plain function pointer, so the lambdas passed in cannot capture.
    static void Remote(void (*change)(VorlixKitGameConfig&)) {
        VorlixKitGameConfig config;
        change(config);
        VorlixKit::SetGameConfig(config);
    }
    static engine::KeyValueStore& Store() { return engine::Engine::Store(); }

    engine::Engine engine_;
};

TEST_F(VarTest, FreshInstallMarksTheNewPlayerOnlyWhenNoLevelWasEverStored) {
    // This read has a side effect: with no level stored it also writes the new-player marker.
    EXPECT_EQ(Var::GetLevel(), 0);
    // The fallback of -1 tells an absent key from a stored 0.
    EXPECT_EQ(Store().GetInt("new_player", -1), 1);

    Store().DeleteAll();
    Store().SetInt("level", 12);
    EXPECT_EQ(Var::GetLevel(), 12);
    // A stored level means an existing player, so no marker is written, and reading it gives 0.
    EXPECT_FALSE(Store().HasKey("new_player"));
    EXPECT_EQ(Var::GetInt(Var::new_player), 0);

    Store().DeleteAll();
    Store().SetInt("new_player", 0);  // an install that started before the marker
    EXPECT_EQ(Var::GetLevel(), 0);
    // An existing marker is left alone even though no level is stored; overwriting it would turn
    // an old install into a new one.
    EXPECT_EQ(Store().GetInt("new_player", -1), 0);
}

TEST_F(VarTest, UnstoredIntsReadTheirDefaultsFromTheRemoteRecordWithoutWriting) {
    const std::map<std::string_view, int> builtIn = {
        {Var::shop_cooldown, 3}, {Var::unlock_progress, 0}, {Var::selected_weapon, 1},
        {Var::skin_shop_visit_cooldown, 2}, {Var::bosses_kiled, 0}, {"anything_else", 0}};
    for (const auto& [key, expected] : builtIn) EXPECT_EQ(Var::GetInt(key), expected) << key;
    EXPECT_EQ(Var::GetCurrentWeapon(), WeaponType::Pistol);
    EXPECT_TRUE(Var::GetVibrateEnabled());

    Remote([](VorlixKitGameConfig& c) {
        c.shop_cooldown = 6;
        c.outfit_unlock_init_value = 40;
        c.skin_shop_first_cooldown = 5;
        c.taptic_initial_value = 0;
    });
    // The shop default is one less than the remote value: 6 reads as 5.
    EXPECT_EQ(Var::GetInt(Var::shop_cooldown), 5);
    EXPECT_EQ(Var::GetInt(Var::unlock_progress), 40);
    EXPECT_EQ(Var::GetInt(Var::skin_shop_visit_cooldown), 5);
    EXPECT_FALSE(Var::GetVibrateEnabled());
    // Because defaults are not stored, a later change of the remote config still reaches players
    // who have never changed the value.
    EXPECT_FALSE(Store().HasUnflushedChanges()) << "reading wrote a default";

    // The remote default of 5 is read, 1 is taken off, and only now is a value stored.
    Var::AddToInt(Var::shop_cooldown, -1);  // an absent key starts from its default
    EXPECT_EQ(Store().GetInt("shop_cooldown"), 4);
    // No int may serve as an internal mark for "not stored", since all of them can be real values.
    Var::SetInt(Var::unlock_progress, INT_MIN);  // the lowest int is a value like any other
    EXPECT_EQ(Var::GetInt(Var::unlock_progress), INT_MIN);
    Store().SetString("selected_weapon", "2006");  // another type reads as 0, not as the default
    EXPECT_EQ(Var::GetInt(Var::selected_weapon), 0);
}

TEST_F(VarTest, CurrenciesAreNotClampedAndOnlyEarnedMoneyIsAnnounced) {
    std::vector<int> earned;
    auto subscription = Var::OnMoneyEarned.Subscribe([&](int amount) {
        earned.push_back(amount);
        // A listener that reads the balance sees the old amount and has to add the earned sum
        // itself.
        EXPECT_EQ(Var::GetMoney(), 300) << "announced before it is stored";
    });
    Var::SetMoney(300);
    // Neither zero nor a loss is announced, and the loss may take the balance below zero: 300 -
    // 500 = -200.
    Var::AddMoney(0);
    Var::AddMoney(-500);
    EXPECT_EQ(Var::GetMoney(), -200);
    Var::SetMoney(300);
    Var::AddMoney(250);
    EXPECT_EQ(Var::GetMoney(), 550);
    EXPECT_EQ(earned, std::vector<int>{250});

    Var::AddGems(-5);
    Var::AddKeys(2);
    Var::AddDice(3);
    Var::AddHammers(-1);
    Var::AddPuzzles(4);
    // The values are read once through Var and once from the raw keys, so a getter and setter that
    // agree on a wrong key would still fail.
    EXPECT_EQ((std::vector<int>{Var::GetGems(), Var::GetKeys(), Var::GetDice(), Var::GetHammers(), Var::GetPuzzles()}),
              (std::vector<int>{-5, 2, 3, -1, 4}));
    EXPECT_EQ((std::vector<int>{Store().GetInt("gems"), Store().GetInt("keys"), Store().GetInt("dice"),
                                Store().GetInt("hammers"), Store().GetInt("puzzles")}),
              (std::vector<int>{-5, 2, 3, -1, 4}));
}

TEST_F(VarTest, CheckpointKeyFollowsTheInMemoryFlagNotTheStoredOne) {
    Store().SetInt("checkpoint", 2);
    Store().SetInt("secret_checkpoint", 5);
    Store().SetInt("playing_secret_mission", 1);  // left over from a run that ended mid-mission
    // The fixture has cleared the flag in memory, so the leftover stored 1 does not switch to the
    // secret checkpoint.
    EXPECT_EQ(Var::GetCheckpoint(), 2);

    // Sets the flag in memory, which decides the key from here on, and the stored flag, which the
    // check after switching off reads.
    Var::ToggleSecretMission(true);
    EXPECT_TRUE(Var::IsSecretMission());
    EXPECT_EQ(Var::GetCheckpoint(), 5);
    Var::SetCheckpoint(6);
    // Only the secret key changes, so the normal checkpoint is there to return to after the
    // mission.
    EXPECT_EQ(Store().GetInt("secret_checkpoint"), 6);
    EXPECT_EQ(Store().GetInt("checkpoint"), 2);

    Var::ToggleSecretMission(false);
    EXPECT_EQ(Store().GetInt("playing_secret_mission", -1), 0);
    EXPECT_EQ(Var::GetCheckpoint(), 2);
}

TEST_F(VarTest, AdaptiveValueIsClampedByTheBoundsOfTheShownLevel) {
    struct Case {
        int storedLevel;  // shown level = stored + 1
        float written;
        float stored;
    };
    // The minimum depends on the shown level: stored 98 shows 99 and still allows -0.02, while
    // stored 99 shows 100 and allows nothing below 0, so even -0.01 becomes 0. The upper bound of
    // 0.07 is the same at both levels.
    for (const Case& c : {Case{9, -1.0f, -0.02f}, Case{9, 0.5f, 0.07f}, Case{9, 0.03f, 0.03f},
                          Case{49, -1.0f, -0.02f}, Case{98, -1.0f, -0.02f}, Case{99, -1.0f, 0.0f},
                          Case{99, -0.01f, 0.0f}, Case{99, 0.5f, 0.07f}, Case{500, -1.0f, 0.0f}}) {
        SCOPED_TRACE("shown level " + std::to_string(c.storedLevel + 1) + ", wrote " + std::to_string(c.written));
        Var::SetLevel(c.storedLevel);
        // The same name writes with an argument and reads without one.
        Var::adaptive_difficulty_increaser(c.written);
        EXPECT_FLOAT_EQ(Var::adaptive_difficulty_increaser(), c.stored);
        // The raw key is checked as well, because the clamp is applied on writing and not only on
        // reading.
        EXPECT_FLOAT_EQ(Store().GetFloat("adaptive_difficulty_increaser", 99), c.stored);
    }

    engine::LogCapture log;
    Remote([](VorlixKitGameConfig& c) { c.adaptive_difficulty_step_min_per_level = "50:-0.02"; });
    Var::SetLevel(99);
    // At shown level 100 the default rows would give 0, so -0.02 shows that the bad rows were
    // dropped for the flat minimum, with a warning.
    EXPECT_FLOAT_EQ(Var::adaptive_difficulty_minimum(), -0.02f);  // unreadable rows: the flat minimum
    EXPECT_TRUE(log.Contains("Failed To parse", engine::LogLevel::Warning));
}

TEST_F(VarTest, RewardReadersNeedTheBaseAndClampTheDiceList) {
    // No Base object exists yet; that is an error for the caller and does not count as a zero
    // bonus.
    EXPECT_THROW(Var::GetDiceRewardAmount(), std::logic_error);
    engine::GameObject::Create("Base").AddComponent<Base>();

    Remote([](VorlixKitGameConfig& c) { c.secret_mission_dice_reward_order = "3,5,8"; });
    // The list is read at the level minus 1, held within its ends: level 0 takes the first entry
    // like level 1, level 2 takes 5, and level 40 takes the last.
    const std::map<int, int> diceByLevel = {{0, 3}, {1, 3}, {2, 5}, {3, 8}, {40, 8}};
    for (const auto& [level, dice] : diceByLevel) {
        Var::SetInt(Var::secret_mission_level, level);
        EXPECT_EQ(Var::GetDiceRewardAmount(), dice) << "secret mission level " << level;
    }
    // Before the base was first entered every room bonus is 0.
    EXPECT_EQ(Var::GetPuzzleRewardAmount(), 0);
    // With a room bonus of 0 the contract's amount comes back unchanged.
    EXPECT_EQ(Var::GetRewardAmount({ContractRewardType{}, 250}), 250);
    EXPECT_EQ(Var::GetTimeReducedInSeconds(), 0);
    EXPECT_FALSE(Var::IsWorldUnlocked());
    // The chance is 0 as well, so repeated rolls must not succeed even once.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(Var::RollDD());

    Remote([](VorlixKitGameConfig& c) { c.secret_mission_dice_reward_order = "3,,8"; });
    EXPECT_THROW(Var::GetDiceRewardAmount(), std::invalid_argument);  // malformed remote lists reach the caller
}

TEST_F(VarTest, SecretWorldAndBasementReadRemoteKeysAtTheCall) {
    Var::SetInt(Var::secret_mission_level, 15);
    EXPECT_EQ(Var::GetSecretWorldIndex(), 2);  // 15 / 7
    Remote([](VorlixKitGameConfig& c) { c.secret_missions_per_world = 0; });
    // A remote 0 is not used as a divisor; the result is the same as with one mission per world.
    EXPECT_EQ(Var::GetSecretWorldIndex(), 15);

    Var::SetInt(Var::comics_unlocked, 2);
    EXPECT_FALSE(Var::CanUnlockBasement());
    Var::AddToInt(Var::comics_unlocked, 1);
    // With the default config the third comic is the one that opens the basement.
    EXPECT_TRUE(Var::CanUnlockBasement());
}

TEST_F(VarTest, SkinShopLevelCooldownIsDrawnOnceTheVisitsRunOut) {
    Remote([](VorlixKitGameConfig& c) { c.skin_shop_level_cooldown_rng = "3,5"; });
    // The unstored visit cooldown starts from its default of 2, so after this call one visit
    // remains and no level cooldown is drawn yet.
    Var::UpdateSkinShopCooldown();  // 2 -> 1
    EXPECT_EQ(Store().GetInt("skin_shop_visit_cooldown"), 1);
    EXPECT_FALSE(Store().HasKey("skin_shop_level_cooldown"));

    std::set<int> drawn;
    // A fixed seed makes the 200 draws repeat, so finding all of 3, 4 and 5 does not depend on
    // chance.
    engine::Random::InitState(11);
    for (int i = 0; i < 200; ++i) {
        Var::UpdateSkinShopCooldown();  // 0, -1, ...: not reset here
        drawn.insert(Var::GetInt(Var::skin_shop_level_cooldown));
    }
    EXPECT_EQ(drawn, (std::set<int>{3, 4, 5}));
    // The count goes on below zero: 1 - 200 = -199. Each of those calls draws anew, so resetting
    // the counter is left to the caller.
    EXPECT_EQ(Store().GetInt("skin_shop_visit_cooldown"), -199);

    Remote([](VorlixKitGameConfig& c) { c.skin_shop_level_cooldown_rng = "4"; });
    // The range needs two numbers; with one, the missing second entry throws and the error reaches
    // the caller.
    EXPECT_THROW(Var::UpdateSkinShopCooldown(), std::out_of_range);
}

TEST_F(VarTest, PatternMarksArePlainKeysWhateverTheName) {
    // A name with a quote and SQL text in it has to act as plain data when it becomes part of a
    // key.
    const std::string hostile = "p_1'); DROP TABLE prefs; --";
    EXPECT_FALSE(Var::IsPatternCompleted(hostile));
    Var::SaveCompletedPattern(hostile);
    EXPECT_TRUE(Var::IsPatternCompleted(hostile));
    EXPECT_EQ(Store().GetInt("completed_" + hostile), 1);

    Store().SetInt("completed_p_2", 7);
    Var::SaveCompletedPattern("p_2");  // already marked: left as it is
    // Only the presence of a mark matters, so an existing value of 7 is not rewritten to 1.
    EXPECT_EQ(Store().GetInt("completed_p_2"), 7);
    EXPECT_FALSE(Var::IsPatternCompleted("p_3"));
}

TEST_F(VarTest, LoadDataOfAbsentEmptyAndGarbageText) {
    // An absent key is a normal first start and gives a new record with its defaults, unlike a key
    // whose text cannot be read.
    const std::optional<Progress> absent = Var::LoadData<Progress>("progress");
    ASSERT_TRUE(absent.has_value());
    EXPECT_EQ(absent->seed, 7);  // a new record

    const Stage absentStage = Var::LoadData<Stage>("stage");
    EXPECT_EQ(absentStage.index, 5);
    EXPECT_EQ(absentStage.inner.count, 3);

    engine::LogCapture log;
    // Empty text, text that is not JSON, fields of the wrong type and a list in place of an object
    // all count as unreadable.
    for (const char* text : {"", "not json", "{\"seed\": \"x\", \"index\": [1]}", "[1, 2]"}) {
        SCOPED_TRACE(std::string("stored text: ") + text);
        Store().SetString("progress", text);
        Store().SetString("stage", text);
        // The empty optional lets the caller see the failure. The value record cannot show it and
        // comes back all zero, not with its defaults of 5, 1.5 and "start".
        EXPECT_FALSE(Var::LoadData<Progress>("progress").has_value());
        const Stage stage = Var::LoadData<Stage>("stage");
        EXPECT_EQ(stage.index, 0);
        EXPECT_EQ(stage.speed, 0.0f);
        EXPECT_EQ(stage.name, "");
        EXPECT_EQ(stage.inner.count, 0);
    }
    EXPECT_TRUE(log.Contains("the record under \"progress\"", engine::LogLevel::Warning));

    // A readable text may be incomplete: the missing seed keeps its default of 7, and the unknown
    // field is ignored.
    Store().SetString("progress", R"({"used": ["p_1"], "unknown": 3})");
    const std::optional<Progress> stored = Var::LoadData<Progress>("progress");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->seed, 7);
    EXPECT_EQ(stored->used, std::vector<std::string>{"p_1"});
}

TEST_F(VarTest, LoadDataReadsEachChangeOfTheTextAndEachKeyApart) {
    // Reads are kept by key and text: a change of either is read anew, and a copy given out is the caller's own.
    Var::SaveData(Progress{1, {"p_1"}}, "progress");
    Var::SaveData(Progress{2, {}}, "progress_b");
    std::optional<Progress> first = Var::LoadData<Progress>("progress");
    ASSERT_TRUE(first.has_value());
    // Changes only this copy; the next read must still give what was stored.
    first->used.push_back("changed by the caller");
    EXPECT_EQ(Var::LoadData<Progress>("progress")->used, std::vector<std::string>{"p_1"});
    // The same record type under another key must not be answered with the first key's kept
    // result.
    EXPECT_EQ(Var::LoadData<Progress>("progress_b")->seed, 2);
    EXPECT_EQ(Var::LoadData<Progress>("progress")->seed, 1);
    // Writing past Var, straight into the store, must be noticed too, which is why the text itself
    // is compared.
    Store().SetString("progress", R"({"seed": 3})");
    EXPECT_EQ(Var::LoadData<Progress>("progress")->seed, 3);
    engine::LogCapture log;
    Store().SetString("progress", "not json");
    EXPECT_FALSE(Var::LoadData<Progress>("progress").has_value());
    // A failed read is not kept, so the same bad text is parsed again and warns a second time.
    EXPECT_FALSE(Var::LoadData<Progress>("progress").has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "a bad read warns every time: " << log.Text();
}

TEST_F(VarTest, ParseJsonCallsBackOnceWithTheOutcome) {
    struct Call {
        std::optional<Progress> value;
        bool ok;
    };
    auto parse = [](std::string_view text) {
        std::vector<Call> calls;
        // The calls are collected so that a missing or double callback is caught; `at` throws if
        // there was none.
        Var::ParseJson<Progress>(text, [&](std::optional<Progress> value, bool ok) { calls.push_back({value, ok}); });
        EXPECT_EQ(calls.size(), 1u) << text;
        return calls.at(0);
    };
    const Call empty = parse("");
    EXPECT_FALSE(empty.ok);
    EXPECT_FALSE(empty.value.has_value());

    const Call bad = parse("{\"seed\": ");
    EXPECT_FALSE(bad.ok);
    // A value alone does not mean success: broken text still hands over a default record, so
    // callers have to check `ok`. Only empty text gives no value at all.
    ASSERT_TRUE(bad.value.has_value());  // the record read from "{}" instead
    EXPECT_EQ(bad.value->seed, 7);

    const Call good = parse("{\"seed\": 12}");
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.value->seed, 12);
}

TEST_F(VarTest, ChangeSceneArmsTheFaderWhichLoadsTheSceneWhenOpaque) {
    {
        engine::LogCapture log;
        // Without a fader in the scene nothing can carry out the change, so the call logs an error
        // naming the scene and returns.
        Var::ChangeSceneToGameplay();
        EXPECT_TRUE(log.Contains("Gameplay", engine::LogLevel::Error));
    }
    int loads = 0;
    // Registered only now, so the counter shows exactly when, and how often, the fader loads the
    // scene.
    engine::SceneManager::Register("Gameplay", [&](engine::Scene&) { ++loads; });
    UIFader& fader = engine::GameObject::Create("Fader").AddComponent<UIFader>();
    // Must be set before the first frame, as the fader arms itself with it on its first Start and
    // would otherwise begin a fade of its own.
    fader.fadeDamp = 0;
    engine_.Step(0.02f);  // the first Start arms it with a damp of 0: it stays clear
    ASSERT_EQ(UIFader::Instance(), &fader);

    Var::ChangeSceneToGameplay();
    EXPECT_EQ(fader.fadeScene, "Gameplay");
    EXPECT_FLOAT_EQ(fader.fadeDamp, 6.5f);
    EXPECT_EQ(fader.fadeColor, engine::Color(0.05f, 0.05f, 0.05f, 1.0f));
    EXPECT_TRUE(fader.start);
    EXPECT_FALSE(fader.isFadeIn);

    // Its 100 s are far longer than the at most 4 s simulated below, so it can disappear only by
    // being killed at the scene change.
    engine::Tweens::DelayedCall(100, [] {}, true);
    ASSERT_EQ(engine::Tweens::ActiveCount(), 1);
    int frames = 0;
    // The limit of 200 frames makes a fade that never completes fail the test and not hang it.
    while (loads == 0 && frames < 200) {
        engine_.Step(0.02f);
        ++frames;
    }
    EXPECT_EQ(loads, 1);
    EXPECT_GT(frames, 10);  // a fade, not a cut
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);  // performance_kill_tweens is 1
    // One more frame lets the fader see that the scene has changed; it then stops and is clear,
    // without loading a second time.
    engine_.Step(0.02f);
    EXPECT_FALSE(fader.start);
    EXPECT_EQ(fader.alpha, 0.0f);
    EXPECT_EQ(loads, 1);
}

// The stored forms are the game's own keys and values, as another tool reads the save file.
TEST(VarStoreFile, HoldsTheKeysAndJsonTextAfterAFlush) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("var-store-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::filesystem::path file = dir / "save.db";
    const std::string hostile = "p_1'); DROP TABLE prefs; --";
    {
        // The inner block ends the engine, and with it the open store, before the file is read by
        // other means.
        engine::Engine engine;
        std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(file);
        ASSERT_TRUE(store.has_value());
        // Has to come before the first Var call, or the values would go to the engine's own store
        // and not to the file.
        engine.UseStore(std::move(*store));
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});

        EXPECT_EQ(Var::GetLevel(), 0);  // marks the new player
        // Raises the level from its default of 0, which is why the file holds 1.
        Var::NextLevel();
        Var::AddMoney(120);
        Var::SaveCompletedPattern(hostile);
        Progress progress;
        progress.used = {"p_3", "p_4"};
        Var::SaveData(progress, "level_data");
        // Writes stay in memory until someone flushes, so the caller decides when the file is
        // touched.
        EXPECT_TRUE(engine::Engine::Store().HasUnflushedChanges()) << "Var flushed by itself";
        ASSERT_TRUE(engine::Engine::Store().Flush());
    }

    sqlite3* db = nullptr;
    // SQLite is used directly here, so a mistake shared by the store's own reading and writing
    // cannot hide itself.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::map<std::string, std::pair<std::string, std::string>> rows;  // key -> (type, value as text)
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &statement, nullptr), SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // SQLite may reuse the column memory at the next step, so the text is copied into a string
        // at once.
        auto text = [&](int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))); };
        rows[text(0)] = {text(1), text(2)};
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);

    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"level", {"int", "1"}},
        {"money", {"int", "120"}},
        {"new_player", {"int", "1"}},
        {"completed_" + hostile, {"int", "1"}},
        {"level_data", {"string", R"({"seed":7,"used":["p_3","p_4"]})"}},
    };
    // The whole table is compared, so an extra key fails the test as much as a missing one, and
    // the hostile name must appear unchanged as an ordinary key.
    EXPECT_EQ(rows, expected);
}

}  // namespace

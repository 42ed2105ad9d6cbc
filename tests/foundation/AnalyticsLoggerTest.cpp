// The analytics vocabulary as the SDK's sink records it: the level description (its key order,
// types, chunks filter and locale-proof difficulty), the level numbers and the starting gun, the
// secret level's whole seconds, the shop lists and their resets, and the identifier forms.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/Var.h"

namespace {

using engine::Json;

// Drives the static logger against a running SDK and reads back the events that the SDK's
// in-memory analytics kept. A test makes log calls, drains the record with Take() and compares
// names and parameters as JSON. A level report leaves two events, a level event and then a
// "level_config" event whose text1 is itself JSON, so level events sit at even indexes and
// descriptions at odd ones. The logger keeps its gun and lists in statics that outlive a test, so
// the fixture resets them at both ends.
class AnalyticsLoggerTest : public testing::Test {
protected:
    // As a member, engine_ is built before this body runs and destroyed after the destructor's
    // body, so the SDK starts and shuts down while an engine exists.
    AnalyticsLoggerTest() {
        engine::Sdk::Start({});
        AnalyticsLogger::ResetStatics();
    }
    ~AnalyticsLoggerTest() override {
        AnalyticsLogger::ResetStatics();
        engine::Sdk::Shutdown();
    }
    // Every recorded event as {kind, name, params}, then forgotten.
    static std::vector<Json> Take() {
        // The fields are copied into fresh JSON before the memory is cleared, so the result
        // outlives the record it came from, and a second call returns just what was logged in
        // between.
        std::vector<Json> out;
        for (const auto& e : engine::Sdk::Instance().Analytics().Events())
            out.push_back({{"kind", e.kind}, {"name", e.name}, {"params", e.params}});
        engine::Sdk::Instance().Analytics().ClearMemory();
        return out;
    }
    static AnalyticsLogger::LevelInfo Info(std::string gun) {
        // Mixed cases are deliberate: of these seven chunks only "Corridor(Clone)" and "Roof"
        // survive the filter, which drops start, empty, checkpoint, shop and finish pieces however
        // they are capitalised. The last field is the pattern the player failed on, padded with
        // blanks to exercise trimming.
        return {std::move(gun), "Boss", {"Start_1", "Corridor(Clone)", "EMPTY_gap", "Roof", "checkPoint", "GunShop", "finish"},
                "  Corridor(Clone) "};
    }
    engine::Engine engine_;
};

TEST_F(AnalyticsLoggerTest, TheLevelDescriptionKeepsItsKeyOrderTypesAndFilteredChunks) {
    // The world is set from zero and reported from one, so 2 here becomes "world":3 in the
    // description.
    Var::SetWorld(2);
    Var::adaptive_difficulty_increaser(0.125f);  // within the remote bounds
    // The expected text is made from the value read back, not from 0.125, so the comparison
    // follows whatever the setter stored.
    const std::string difficulty = AnalyticsLogger::DifficultyText(Var::adaptive_difficulty_increaser());
    AnalyticsLogger::LogLevelStarted(7, Info("uzi"));
    const std::vector<Json> events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["kind"], "level_started");
    const std::string json = events[1]["params"]["text1"];
    EXPECT_EQ(events[1]["name"], "level_config");
    // Compared as raw text, so the key order, the unquoted world number and the quoted difficulty
    // all count. The mode arrives as "Boss" and is sent in lower case.
    EXPECT_EQ(json, R"j({"eventId":"start","gun":"uzi","world":3,"mode":"boss","difficulty":")j" + difficulty +
                        R"j(","chunks":["Corridor(Clone)","Roof"]})j");
}

// A comma-decimal locale with dot grouping, as a German system has, for the C++ streams and (when
// installed) for the C library too.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character value 3 means groups of three digits, so a stream using this locale would
    // write 1234.568 as "1.234,568".
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(AnalyticsLoggerTest, TheDifficultyHasADotAndNoGroupsWhateverTheLocale) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer. If the German locale is missing, the next call changes nothing and the
    // stream half of the test still counts.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // when installed
    // EXPECT rather than ASSERT, so a mismatch does not leave the test before both global locales
    // are restored below.
    for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{
             {0.25f, "0.250"}, {1234.5678f, "1234.568"}, {-0.02f, "-0.020"}, {0, "0.000"}})
        EXPECT_EQ(AnalyticsLogger::DifficultyText(value), text);
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
}

TEST_F(AnalyticsLoggerTest, StartCompleteAndFailReportTheSameLevelAndTheStartingGun) {
    AnalyticsLogger::LogLevelStarted(4, Info("pistol"));
    AnalyticsLogger::LogLevelFailed(4, Info("uzi"));  // the player changed guns since: still the pistol
    AnalyticsLogger::LogLevelStarted(4, Info("pistol"));  // the retry
    AnalyticsLogger::LogLevelCopleted(4, Info("uzi"));
    const std::vector<Json> events = Take();
    ASSERT_EQ(events.size(), 8u);
    const char* kinds[] = {"level_started", "level_failed", "level_started", "level_completed"};
    const char* ids[] = {"start", "failed", "start", "complete"};
    // Call i left its level event at 2 * i and its description at 2 * i + 1; the failed call, i =
    // 1, is therefore events 2 and 3.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kinds[i]);
        EXPECT_EQ(events[2 * i]["kind"], kinds[i]);
        EXPECT_EQ(events[2 * i]["params"]["level"], 4);
        const Json level = Json::parse(events[2 * i + 1]["params"]["text1"].get<std::string>());
        EXPECT_EQ(level["eventId"], ids[i]);
        EXPECT_EQ(level["gun"], "pistol");
    }
    EXPECT_EQ(events[2]["params"]["extra1"], "Corridor") << "the failed pattern, without (Clone), trimmed";
    EXPECT_EQ(events[6]["params"]["score"], 0);
}

TEST_F(AnalyticsLoggerTest, ASecretLevelReportsWholeSecondsOfGameTime) {
    AnalyticsLogger::LogSecretLevelStarted(Info("pistol"));
    // 127 steps of 0.1 s make 12.7 s. The report must say 12, which tells truncation from
    // rounding, as rounding would give 13.
    for (int i = 0; i < 127; ++i) engine_.Step(0.1f);
    AnalyticsLogger::LogSecretLevelCompleted(Info("pistol"));
    const std::vector<Json> events = Take();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["name"], "secret_mission_level_started");
    EXPECT_EQ(events[2]["name"], "secret_mission_level_completed");
    EXPECT_NEAR(engine::Time::Elapsed(), 12.7, 1e-3);
    EXPECT_EQ(events[2]["params"]["value1"], 12);
}

TEST_F(AnalyticsLoggerTest, ShopListsAreCommaListsThatEmptyAtTheirReports) {
    // The flag picks the list: false puts an item in text1, true in text2. A gun is sent by its
    // identifier, a plain string such as "gems" as it stands.
    AnalyticsLogger::AddShopItem(WeaponType::Uzi, false);
    AnalyticsLogger::AddShopItem(WeaponType::Akm, true);
    AnalyticsLogger::AddShopItem("gems", true);
    AnalyticsLogger::LogGunsShop();
    AnalyticsLogger::LogGunsShop();  // emptied by the first report
    AnalyticsLogger::AddShopBoughtItem(WeaponType::Akm, true);
    AnalyticsLogger::AddShopBoughtItem("gems", true);
    AnalyticsLogger::LogGunsShopResult();
    AnalyticsLogger::LogGunsShopResult();  // nothing taken
    // A reward without arguments raises the count in value1 but adds no text, so two of them
    // report 2 and "". The later one reports 1, not 3, because the report before it reset the
    // count.
    AnalyticsLogger::AddChestroomReward();
    AnalyticsLogger::AddChestroomReward();
    AnalyticsLogger::LogRegularShopResult();
    AnalyticsLogger::AddChestroomReward(WeaponType::Invalid, std::nullopt, 500);
    AnalyticsLogger::LogRegularShopResult();
    const std::vector<Json> e = Take();
    ASSERT_EQ(e.size(), 6u);
    // Without a catalogue a gun's category is Invalid.
    EXPECT_EQ(e[0]["params"], Json({{"text1", "gun_invalid_uzi"}, {"text2", "gun_invalid_akm,gems"}}));
    EXPECT_EQ(e[1]["params"], Json({{"text1", ""}, {"text2", ""}}));
    EXPECT_EQ(e[2]["params"], Json({{"value1", 2}, {"text1", ""}, {"text2", "gun_invalid_akm,gems"}}));
    EXPECT_EQ(e[3]["params"], Json({{"value1", 0}, {"text1", ""}, {"text2", ""}}));
    EXPECT_EQ(e[4]["params"], Json({{"value1", 2}, {"value2", 0}, {"text1", ""}}));
    EXPECT_EQ(e[5]["params"], Json({{"value1", 1}, {"value2", 0}, {"text1", "500"}}));
}

TEST_F(AnalyticsLoggerTest, IdentifierFormsAndNamesAsSent) {
    EXPECT_EQ(AnalyticsLogger::GetWeaponId(WeaponType(1001)), "gun_invalid_1001") << "an undeclared gun by number";
    EXPECT_EQ(AnalyticsLogger::PatternName("Roof(Clone)(Clone) "), "Roof");
    AnalyticsLogger::LogScreenStoryUnlock();
    AnalyticsLogger::LogDiceEventStarted(0);
    // Set before the offer is logged, since the policy is what turns text2 into "not_available".
    engine::Sdk::Instance().SetAdPolicy(engine::AdPolicy::Unavailable);
    AnalyticsLogger::LogRewardedOffer("ad_rewarded_claim_x5", 250);
    const std::vector<Json> e = Take();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]["name"], "screen_story_unlock ") << "the blank is part of the name";
    EXPECT_EQ(e[1]["params"]["value1"], 1) << "the week number";
    EXPECT_EQ(e[2]["params"], Json({{"text1", "250"}, {"text2", "not_available"}}));
}

}  // namespace

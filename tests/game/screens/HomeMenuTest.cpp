// The home menu of the shipped scene: its title, the level gates of the main buttons, the mission
// bar's fill and the pacing of the gun-model load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/Var.h"
#include "game/UIGameplay.h"
#include "screens/widgets/DataLoader.h"
#include "support/GameSceneFixture.h"

namespace {

TEST(HomeMenuRulesTest, TheMissionBarCountsClaimedMissionsWholeAndTheRestByProgress) {
    using M = UIGameplay::MissionState;
    EXPECT_FLOAT_EQ(UIGameplay::MissionFill({M{true, 0, 20}, M{true, 0, 5}, M{false, 12.5f, 25}}), 2.5f / 3);
    // The divisor stays 3 even for a single mission: 40 of 20 is capped from 2 to 1, and the bar
    // shows a third.
    EXPECT_FLOAT_EQ(UIGameplay::MissionFill({M{false, 40, 20}}), 1.0f / 3) << "progress past the amount counts 1";
    EXPECT_FLOAT_EQ(UIGameplay::MissionFill({}), 0);
}

// With a pacing of 3 the indexes 0, 3 and 6 are awaited; with 7 only index 0 of the seven. Zero
// and negative pacings must act like 1, as zero cannot serve as a divisor.
TEST(HomeMenuRulesTest, TheGunLoadAwaitsEveryNthModelAndAPacingBelowOneAwaitsEach) {
    struct Case {
        int perFrame;
        std::vector<int> awaited;  // of 7 guns
    } cases[] = {{3, {0, 3, 6}}, {0, {0, 1, 2, 3, 4, 5, 6}}, {-1, {0, 1, 2, 3, 4, 5, 6}}, {7, {0}}};
    for (const Case& c : cases) {
        std::vector<int> awaited;
        for (int i = 0; i < 7; ++i)
            if (UIGameplay::AwaitsGun(i, c.perFrame)) awaited.push_back(i);
        EXPECT_EQ(awaited, c.awaited) << "load_weapons_per_frame " << c.perFrame;
    }
}

class HomeMenuTest : public testsupport::GameSceneFixture {
protected:
    // The menu as it starts at level number `number`.
    UIGameplay& MenuAt(int number) {
        // The stored level counts from zero, so menu number 7 is stored as 6. Each call loads the
        // scene anew, and a menu reference from an earlier call belongs to the scene before it.
        Var::SetLevel(number - 1);
        engine::SceneManager::LoadScene("Gameplay");
        Step(2);
        return Panel<UIGameplay>(UI::Gameplay);
    }
    // Open needs the icon shown and the inactive overlay hidden. A false result means that at
    // least one of the two is otherwise.
    static bool Open(const engine::Ref<engine::GameObject>& button) {
        return button->GetTransform().Find("Icon")->GetGameObject().ActiveSelf() &&
               !button->GetTransform().Find("Inactive")->GetGameObject().ActiveSelf();
    }
    static std::string Reason(const engine::Ref<engine::GameObject>& button) {
        return button->GetTransform().Find("Inactive/Reason")->GetGameObject().GetComponent<engine::Text>()->text;
    }
};

TEST_F(HomeMenuTest, TheMainButtonsOpenAtTheirLevels) {
    // The levels come in pairs around each gate: 1 and 2 for the row and the strip, 6 and 7 for
    // missions, 10 and 11 for the house.
    struct Case {
        int level;
        bool row, strip, missions, house;
        const char* missionsReason;
    } cases[] = {
        {1, false, false, false, false, "LEVEL 7"}, {2, true, true, false, false, "LEVEL 7"},
        {6, true, true, false, false, "LEVEL 7"},   {7, true, true, true, false, ""},
        {10, true, true, true, false, ""},          {11, true, true, true, true, ""},
    };
    for (const Case& c : cases) {
        UIGameplay& menu = MenuAt(c.level);
        EXPECT_EQ(menu.level->text, "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(menu.buttons->GetGameObject().ActiveSelf(), c.row) << c.level;
        EXPECT_EQ(menu.worldProgress->GetGameObject().ActiveSelf(), c.strip) << c.level;
        EXPECT_EQ(Open(menu.missionsBtn), c.missions) << c.level;
        // The reason is compared only while the button is locked, so the empty strings in the open
        // rows are never checked.
        if (!c.missions) {
            EXPECT_EQ(Reason(menu.missionsBtn), c.missionsReason) << c.level;
        }
        EXPECT_EQ(Open(menu.houseBtn), c.house) << c.level;
        if (!c.house) {
            EXPECT_EQ(Reason(menu.houseBtn), "") << "the base is locked without a reason";
        }
        EXPECT_TRUE(Open(menu.outfitsBtn));
        EXPECT_TRUE(Open(menu.gunsBtn));
    }
}

TEST_F(HomeMenuTest, LockedMissionsDoNothingAndOpenMissionsNameTheirScreen) {
    UIGameplay& locked = MenuAt(6);
    const auto before = Events("event").size();
    locked.OnOpenMissions();
    EXPECT_EQ(Events("event").size(), before) << "below its level the button does nothing";
    UIGameplay& open = MenuAt(7);
    open.OnOpenMissions();
    // The list is kept in a local so that both iterators come from the same vector. The search
    // starts past the old events and looks for the name, because the second menu load may add
    // events of its own.
    const auto events = Events("event");
    EXPECT_NE(std::find(events.begin() + long(before), events.end(), "menu_button_clicked"), events.end());
    EXPECT_TRUE(Shown(UI::Contracts)) << "from its level the button opens the missions screen";
}

TEST_F(HomeMenuTest, ASecretMissionTitlesTheMenuAndHidesTheDiceButton) {
    Var::SetInt(Var::secret_mission_level, 3);
    Var::ToggleSecretMission(true);
    // Level 12 lies above the strip's gate, so the strip is hidden by the mission and not by the
    // level. Mission level 3 is titled 4, as it too counts from zero.
    UIGameplay& menu = MenuAt(12);
    EXPECT_EQ(menu.level->text, "SECRET MISSION 4");
    EXPECT_FALSE(menu.diceButton->ActiveSelf());
    EXPECT_TRUE(menu.secretMission->GetGameObject().ActiveSelf());
    EXPECT_FALSE(menu.worldProgress->GetGameObject().ActiveSelf());
}

TEST_F(HomeMenuTest, TheGunsButtonShowsTheScenesSpinnerWhileTheGunModelsLoad) {
    // Errors logged from the menu's load to the end of the gun load are collected here, then each
    // is reported as a failure of its own.
    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    UIGameplay& menu = MenuAt(2);
    UILoaderSpinner* spinner = UILoaderSpinner::Instance();
    ASSERT_NE(spinner, nullptr) << "the game scene holds its spinner";
    ASSERT_NE(spinner->spinner.Get(), nullptr);
    EXPECT_FALSE(spinner->spinner->ActiveSelf());
    menu.OnOpenCustomize();
    // No frame passes between the call and this check, so the spinner must come on within the call
    // itself.
    EXPECT_TRUE(spinner->spinner->ActiveSelf()) << "up from the load's start";
    Seconds(2);
    EXPECT_FALSE(spinner->spinner->ActiveSelf()) << "down once the guns are loaded";
    engine::Log::RemoveSink(sink);
    for (const std::string& line : errors) ADD_FAILURE() << line;
}

}  // namespace

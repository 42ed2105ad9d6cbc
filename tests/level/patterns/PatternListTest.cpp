// The rules that choose a level's pattern names: the pool with its bans and flush, designed lists
// with blanks on the first build and on replays, the new-pattern cadence, shops, collectables and
// the daily puzzle counters.
#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "foundation/Utilities.h"
#include "screens/UIController.h"
#include "screens/UIPanel.h"
#include "tests/level/patterns/LevelFixture.h"

namespace {

using Names = std::vector<std::string>;

// A digit follows "p_n", so these names never match the "p_new" prefix by which the tests
// recognise new patterns.
Names Numbered(int count) {
    Names names;
    for (int i = 0; i < count; ++i) names.push_back("p_n" + std::to_string(i));
    return names;
}

class PatternListTest : public LevelFixture {};

TEST_F(PatternListTest, PoolLeavesOutUsedAndBannedNamesAndFlushesWhenShort) {
    SetPool(Numbered(29));
    // The used list is cut only when fewer names are left than the level wants. With 27 of 29
    // used, 2 are left for 3, so the last 10 stay used and 29 - 10 = 19 become candidates. With 8
    // used, 21 are left and nothing is cut.
    const struct {
        int used;       // the first names of the pool, used
        int keep;       // newlg_pattern_count_after_flush
        std::size_t usedAfter;
        std::size_t candidates;
    } cases[] = {
        {25, 10, 25, 4},  // 4 left for a level of 3: no flush
        {27, 10, 10, 19},  // 2 left: the used list keeps its last 10 names
        {27, 0, 0, 29},   // a flush empties it
        {8, 10, 8, 21},
    };
    for (const auto& c : cases) {
        Remote([&](VorlixKitGameConfig& r) { r.newlg_pattern_count_after_flush = c.keep; });
        Level& level = MakeLevel();
        const Names pool = Numbered(29);
        // Writes the used list straight into the level, without Init, so that GetAvailablePatterns
        // is tested alone.
        level.data.used.assign(pool.begin(), pool.begin() + c.used);
        const Names candidates = level.GetAvailablePatterns(3);
        EXPECT_EQ(level.AlreadyUsed().size(), c.usedAfter) << c.used << "/" << c.keep;
        EXPECT_EQ(candidates.size(), c.candidates) << c.used << "/" << c.keep;
        // An emptied list has no last element to read. Otherwise the newest name must survive:
        // with 27 used that is p_n26.
        if (c.usedAfter > 0) {
            EXPECT_EQ(level.AlreadyUsed().back(), pool[std::size_t(c.used) - 1]) << "the newest stay";
        }
        for (const std::string& name : candidates)
            EXPECT_EQ(std::count(level.AlreadyUsed().begin(), level.AlreadyUsed().end(), name), 0) << name;
    }

    Remote([](VorlixKitGameConfig& r) { r.available_patterns = R"({"bans":["p_n3","p_n7"]})"; });
    Level& banning = MakeLevel();
    const Names candidates = banning.GetAvailablePatterns(3);
    // This level has used nothing, so only the two bans are missing: 29 - 2 = 27. With p_n3 gone,
    // p_n4 moves up to index 3.
    EXPECT_EQ(candidates.size(), 27u);
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), "p_n3"), 0);
    EXPECT_EQ(candidates[3], "p_n4") << "in pool order";

    Remote([](VorlixKitGameConfig& r) { r.available_patterns = R"({"bans":"p_n3"})"; });
    EXPECT_TRUE(MakeLevel().Availability().bans.empty()) << "a ban list that does not read bans nothing";
}

TEST_F(PatternListTest, RandomLevelShorterThanWantedWhenThePoolRunsDry) {
    // One name for a wanted three. It is then the last pattern, so no checkpoint follows it and
    // the middle is just p_a and the empty pattern.
    SetPool({"p_a"});
    Remote([](VorlixKitGameConfig& r) {
        r.pattern_randomizer_enabled = 1;
        r.pattern_randomizer_min = r.pattern_randomizer_max = 3;
    });
    engine::LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains("Size is larger than available items!", engine::LogLevel::Error)) << log.Text();
    EXPECT_EQ(Middle(), (Names{"p_a", "p_empty_1"}));
}

TEST_F(PatternListTest, DesignedListWithoutBlanksDropsBannedNames) {
    Remote([](VorlixKitGameConfig& r) { r.available_patterns = R"({"bans":["p_b"]})"; });
    Level& level = Build(Level::Type::Simple, std::make_shared<LevelPatterns>(LevelPatterns{{"p_a", "p_b", "p_c"}}));
    // Only a list without blanks loses its banned names; a list with blanks keeps them, as the
    // replay test below shows.
    EXPECT_EQ(Middle(), (Names{"p_a", "p_c"}));
    EXPECT_EQ(level.AlreadyUsed(), (Names{"p_a", "p_c"}));
    // Nothing needs storing because a replay is handed the same designed list again.
    EXPECT_TRUE(level.data.path.empty()) << "a designed middle is not stored";
}

// The first build fills the blanks at random and records them in the used list; a replay (the
// level lost, the scene reloaded) takes them back from the stored list, also when the first
// build had to flush the used list on the way.
TEST_F(PatternListTest, DesignedBlanksAreReplayedAsFirstFilled) {
    // In the second case all 12 names are used, so the flush frees p_n0 and p_n1 for the one
    // blank. In the third the single pool name has to fill both blanks, so a repeat is allowed.
    // The name p_banned is in no pool and has no template, but the set still carries it.
    const struct {
        const char* what;
        Names pool;
        int usedBefore;  // the first names of the pool, already used
        int keep;        // newlg_pattern_count_after_flush
        Names list;
    } cases[] = {
        {"two blanks", Numbered(6), 0, 10, {"p_a", "", "p_banned", ""}},
        {"flush to the last 10", Numbered(12), 12, 10, {"p_a", ""}},
        {"flush to nothing", {"p_n0"}, 0, 0, {"", ""}},
    };
    for (const auto& c : cases) {
        SetPool(c.pool);
        Remote([&](VorlixKitGameConfig& r) {
            r.newlg_pattern_count_after_flush = c.keep;
            r.available_patterns = R"({"bans":["p_banned"]})";
        });
        // This record brings only used names and no path, so the first build still starts a new
        // level and fills the blanks itself.
        Level::LevelData record;
        record.used.assign(c.pool.begin(), c.pool.begin() + c.usedBefore);
        Var::SaveData(record, Level::LEVEL_DATA);
        const auto designed = std::make_shared<LevelPatterns>(LevelPatterns{c.list});

        Level& first = Build(Level::Type::Simple, designed);
        const Names placed = Middle();
        // Nothing is inserted into a designed list, so placed and written entries can be compared
        // index by index.
        ASSERT_EQ(placed.size(), c.list.size()) << c.what;
        Names filled;
        for (std::size_t i = 0; i < c.list.size(); ++i) {
            if (!c.list[i].empty()) {
                EXPECT_EQ(placed[i], c.list[i]) << c.what << ": written entries stay, banned ones too";
                continue;
            }
            // A blank may only be filled from the pool; the fills are collected in list order for
            // the checks below.
            EXPECT_TRUE(std::count(c.pool.begin(), c.pool.end(), placed[i])) << c.what << ": " << placed[i];
            filled.push_back(placed[i]);
        }
        // Two blanks must differ when the pool has a choice; with a single name they cannot.
        if (c.pool.size() > 1 && filled.size() > 1) {
            EXPECT_NE(filled[0], filled.back()) << c.what;
        }
        const Names& used = first.AlreadyUsed();
        ASSERT_GE(used.size(), filled.size()) << c.what;
        // The fills have to be the newest used names, in list order. For blanks at index 1 and 3
        // the last two entries are the fill of 1, then the fill of 3.
        EXPECT_TRUE(std::equal(filled.begin(), filled.end(), used.end() - long(filled.size()))) << c.what;
        // This flag tells the next build that the tail of the used list holds the fills of a
        // designed level.
        EXPECT_TRUE(StoredRecord().predefinedEmpty) << c.what;

        engine::LogCapture log;
        // Destroys the first level, so the references first and used end here; placed is a copy.
        Build(Level::Type::Simple, designed);
        EXPECT_EQ(Middle(), placed) << c.what;
        EXPECT_FALSE(log.Contains("This should never happen")) << c.what;
        engine::Engine::Store().DeleteKey(Level::LEVEL_DATA);
    }
}

TEST_F(PatternListTest, ReplayedBlanksWithoutAUsedListAreEmptyPatterns) {
    Level::LevelData record;
    // A seed and the flag mark a level in progress with filled blanks, but the used list is empty,
    // so there is no name to take back. The blanks become the empty pattern and the written p_a
    // stays.
    record.seed = 77;
    record.predefinedEmpty = true;
    Var::SaveData(record, Level::LEVEL_DATA);
    engine::LogCapture log;
    Build(Level::Type::Simple, std::make_shared<LevelPatterns>(LevelPatterns{{"", "p_a", ""}}));
    EXPECT_TRUE(log.Contains("This should never happen", engine::LogLevel::Error)) << log.Text();
    EXPECT_EQ(Middle(), (Names{"p_empty_1", "p_a", "p_empty_1"}));
}

TEST_F(PatternListTest, NullEntriesOfADesignedListAreBlanks) {
    LevelPatterns designed;
    // A null reads as an empty string and counts as a blank, so two of the three entries are
    // blanks. A number is refused and fails the whole read.
    ASSERT_TRUE(LevelPatterns::FromJsonText(R"({"list":["p_a",null,""]})", designed));
    EXPECT_EQ(designed.list, (Names{"p_a", "", ""}));
    EXPECT_EQ(designed.BlankCount(), 2);
    EXPECT_FALSE(LevelPatterns::FromJsonText(R"({"list":[3]})", designed));
}

// Each row of cooldown_per_level pairs a shown level with the cooldown that holds from that level
// on; below the first row the plain cooldown applies.
NewPatterns NewRecord() {
    NewPatterns record;
    record.patterns = {"p_new1", "p_new2", "p_new3"};
    record.level_requirement = 36;
    record.cooldown = 3;
    record.cooldown_per_level = "[[50,3],[100,4],[200,5]]";
    return record;
}

// Won levels in a row from shown level 36 on: a new pattern every fourth random level, in list
// order, each joining the pool once completed.
TEST_F(PatternListTest, NewPatternsComeUnderTheirCooldown) {
    SetPool(Numbered(30));  // no flush in the nine levels
    Var::heavyConfig.newPatterns = NewRecord();
    // The new patterns get templates but are not put in the pool, so finding p_new1 there at the
    // end proves that completing it added it.
    for (const std::string& name : Var::heavyConfig.newPatterns->patterns) AddPattern(name);
    Var::SetLevel(35);
    std::vector<int> withNew;
    Names brought;
    // A new pattern in level 1 starts a cooldown of 3, levels 2 to 4 pass without one, and level 5
    // brings the next. The win matters as much as the build, because it completes the pattern and
    // lets the list move on.
    for (int levelNumber = 1; levelNumber <= 9; ++levelNumber) {
        Level& level = Build();
        for (const std::string& name : Middle())
            if (name.rfind("p_new", 0) == 0) {
                withNew.push_back(levelNumber);
                brought.push_back(name);
            }
        level.OnLevelFinished();
    }
    EXPECT_EQ(withNew, (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(brought, (Names{"p_new1", "p_new2", "p_new3"}));
    // The pattern of level 9 has just restarted the cooldown, so it is back at its full value.
    EXPECT_EQ(Var::GetInt(Var::newlg_cooldown), 3);
    EXPECT_TRUE(Var::heavyConfig.randomizerPatterns.Contains("p_new1")) << "played new patterns join the pool";

    // Every one completed: the record is done and brings nothing more.
    Var::SetInt(Var::newlg_cooldown, -1);
    Build();
    EXPECT_TRUE(Var::heavyConfig.newPatterns->all_completed);
    EXPECT_FALSE(Var::heavyConfig.newPatterns->CanBeUsed());
}

TEST_F(PatternListTest, NewPatternsWaitForTheirLevelAndCooldownRowsFollowTheShownLevel) {
    Var::heavyConfig.newPatterns = NewRecord();
    // One level short of the requirement of 36.
    Var::SetLevel(34);  // shown level 35
    Build();
    for (const std::string& name : Middle()) EXPECT_EQ(name.rfind("p_new", 0), std::string::npos) << name;
    EXPECT_EQ(Var::GetInt(Var::newlg_cooldown), 0) << "not counted down before the level requirement";

    NewPatterns record = NewRecord();
    // No row gives 7, so a result of 7 can only be the plain cooldown.
    record.cooldown = 7;
    // The last row whose level has been reached wins: shown level 120 passes 50 and 100 but not
    // 200, so the cooldown is 4. A level equal to the row's counts as reached. In the short-row
    // case the 3 found before the scan stops is kept.
    const struct {
        int shown;
        const char* rows;
        int cooldown;
    } cases[] = {{36, "[[50,3],[100,4],[200,5]]", 7}, {50, "[[50,3],[100,4],[200,5]]", 3},
                 {120, "[[50,3],[100,4],[200,5]]", 4}, {250, "[[50,3],[100,4],[200,5]]", 5},
                 {250, "[[50,3],[100]]", 3},  // a short row ends the scan
                 {250, "not rows", 7}};
    for (const auto& c : cases) {
        record.cooldown_per_level = c.rows;
        Var::SetLevel(c.shown - 1);
        record.ResetCooldown();
        EXPECT_EQ(Var::GetInt(Var::newlg_cooldown), c.cooldown) << c.shown << " " << c.rows;
    }
}

TEST_F(PatternListTest, ShopChoiceByLevelTypeAndCounters) {
    // A shop_cooldown of -1 means a shop is due and 2 means it is not. The index wraps round the
    // order list: with two entries, 3 gives entry 1 and 2 gives entry 0. At shown level 6 the shop
    // comes although the cooldown is still running. A boss level gets none even with both kinds
    // due, while bonus and secret levels have their own.
    const struct {
        Level::Type type;
        int shopCooldown;
        int shopIndex;
        int shownLevel;
        bool skinShopReady;  // both skin-shop cooldowns at 0 and the slot screen agreeing
        const char* shop;    // "" for none
    } cases[] = {
        {Level::Type::Simple, -1, 3, 10, false, "Default/shop/CaseShop"},  // shop_order "0,1", index 3 -> 1
        {Level::Type::Simple, -1, 2, 10, false, "Default/shop/shop"},
        {Level::Type::Simple, 2, 1, 6, false, "Default/shop/CaseShop"},  // first_shop_appear_level
        {Level::Type::Simple, 2, 0, 10, true, "Default/shop/SkinShop"},
        {Level::Type::Simple, 2, 0, 10, false, ""},
        {Level::Type::Boss, -1, 1, 10, true, ""},
        {Level::Type::Bonus, 2, 0, 10, false, "Default/shop/BonusShop"},
        {Level::Type::SecretMission, -1, 0, 10, false, "Default/shop/SecretShop"},
    };
    for (const auto& c : cases) {
        Var::SetInt(Var::shop_cooldown, c.shopCooldown);
        Var::SetInt(Var::shop_index, c.shopIndex);
        Var::SetLevel(c.shownLevel - 1);
        // The visit cooldown alone decides whether the skin shop is ready: the level cooldown is 0
        // and the slot screen agrees in each case.
        Var::SetInt(Var::skin_shop_visit_cooldown, c.skinShopReady ? 0 : 1);
        Var::SetInt(Var::skin_shop_level_cooldown, 0);
        Level::slotsShouldShow = [] { return true; };
        // Init is not called, so the pattern list holds nothing but what AddShop puts there.
        Level& level = MakeLevel(c.type);
        level.AddShop();
        EXPECT_EQ(level.GetPatternsList(), c.shop[0] ? Names{c.shop} : Names{}) << int(c.type) << " " << c.shop;
    }
    // Both skin-shop cooldowns are at 0 and the ordinary shop is not due, so the cleared hook is
    // the only thing that holds the skin shop back.
    Level::slotsShouldShow = nullptr;
    Var::SetInt(Var::shop_cooldown, 2);
    Var::SetInt(Var::skin_shop_visit_cooldown, 0);
    Level& noSlots = MakeLevel();
    noSlots.AddShop();
    EXPECT_TRUE(noSlots.GetPatternsList().empty()) << "the slot screen has the last word on the skin shop";
    // Forces a shop in spite of the running cooldown. The same level is used again because its
    // list is still empty; index 0 picks the plain shop.
    Level::addShop = true;
    noSlots.AddShop();
    EXPECT_EQ(noSlots.GetPatternsList(), Names{"Default/shop/shop"}) << "the debug switch";
}

TEST_F(PatternListTest, AShopWhoseScreenTheSceneLacksIsLeftOut) {
    // With a UIController in the scene, a shop is placed only if its screen is there too. The only
    // panel is the plain shop's, so the simple level keeps its shop while the bonus and secret
    // levels go without. The panel is put under the canvas before the controller is added.
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    engine::GameObject& panel = engine::GameObject::Create("Shop", &canvas.GetTransform());
    panel.AddComponent<UIPanel>().type = UI::Shop;
    canvas.AddComponent<UIController>();
    Var::SetInt(Var::shop_cooldown, -1);
    Var::SetInt(Var::shop_index, 0);
    for (const auto& [type, shop] : {std::pair{Level::Type::Simple, "Default/shop/shop"}, std::pair{Level::Type::Bonus, ""},
                                     std::pair{Level::Type::SecretMission, ""}}) {
        Level& level = MakeLevel(type);
        level.AddShop();
        EXPECT_EQ(level.GetPatternsList(), shop[0] ? Names{shop} : Names{}) << int(type);
    }
}

TEST_F(PatternListTest, BonusLevelGetsACollectableBeforeEachCheckpoint) {
    // Four patterns leave three gaps and so three checkpoints. The items a and b become the
    // patterns collectables_a and collectables_b.
    Remote([](VorlixKitGameConfig& r) {
        r.bonus_level_size = 4;
        r.collectable_bonus_patterns = "a,b";
    });
    AddPattern("collectables_a");
    AddPattern("collectables_b");
    Build(Level::Type::Bonus);
    const Names middle = Middle();
    std::vector<std::string> before;  // the names just before each checkpoint
    // Starts at 1 because each step reads the name before it.
    for (std::size_t i = 1; i < middle.size(); ++i)
        if (middle[i] == kCheckpoint) before.push_back(middle[i - 1]);
    ASSERT_EQ(before.size(), 3u) << Level::OneLineList(middle);
    // Both items must appear, but in either order: only the set is fixed here, and the next checks
    // compare positions with each other.
    EXPECT_EQ(std::set<std::string>(before.begin(), before.end()), (std::set<std::string>{"collectables_a", "collectables_b"}));
    EXPECT_NE(before[0], before[1]) << "the first item before the first checkpoint, the last before the rest";
    EXPECT_EQ(before[1], before[2]);
}

TEST_F(PatternListTest, PuzzlePieceComesBeforeTheLastCheckpointWhenDue) {
    // Three patterns with a checkpoint after the first two give room for a piece before the last
    // checkpoint, and the shown level of 10 just meets the minimum.
    Remote([](VorlixKitGameConfig& r) {
        r.pattern_randomizer_enabled = 1;
        r.pattern_randomizer_min = r.pattern_randomizer_max = 3;
        r.comics_puzzle_pieces_spawn_min_level = 10;
        r.collectable_puzzle_patterns = "7";
    });
    AddPattern("collectables_7");
    Level::storyCanUnlockMore = [] { return true; };
    // Marking today as already reset keeps the build from drawing a new cooldown over the 0 set on
    // the next line, which makes the piece due.
    Var::SetInt(Var::puzzles_collectables_day, Level::GetCurrentDay());
    Var::SetInt(Var::puzzles_collectables_cooldown, 0);
    Level& level = Build();
    const Names middle = Middle();
    const auto last = std::find(middle.rbegin(), middle.rend(), kCheckpoint);
    ASSERT_NE(last, middle.rend());
    // Turns the reverse position into a forward index. Two patterns, the first checkpoint, the
    // puzzle pair, the last checkpoint, a third pattern and the empty one make 8 names; the search
    // from the back stops after 2, so the index is 8 - 1 - 2 = 5.
    const auto at = middle.size() - 1 - std::size_t(last - middle.rbegin());
    // Two names are read before the checkpoint; with a smaller index the unsigned subtraction
    // would wrap.
    ASSERT_GE(at, 2u);
    EXPECT_EQ(middle[at - 2], "p_empty_puzzle");
    EXPECT_EQ(middle[at - 1], "collectables_7");
    EXPECT_EQ(std::count(middle.begin(), middle.end(), "collectables_7"), 1);

    // The win counts the piece and draws the next cooldown from the table's second row, [10, 20).
    level.OnLevelFinished();
    // With one piece made today the second row applies. Its upper end is excluded, so the draw is
    // 10 to 19, and the accepted 9 to 18 is that draw less one.
    EXPECT_EQ(Var::GetInt(Var::puzzles_collectables_created_per_day), 1);
    EXPECT_GE(Var::GetInt(Var::puzzles_collectables_cooldown), 9);
    EXPECT_LE(Var::GetInt(Var::puzzles_collectables_cooldown), 18);

    // Below the minimum level, or with nothing left to unlock, no piece is placed.
    for (const bool canUnlock : {true, false}) {
        // Each round fails just one condition: shown level 6 is under the minimum of 10, and shown
        // level 21 is high enough but has nothing to unlock. The cooldown of 0 would otherwise
        // make a piece due.
        Var::SetLevel(canUnlock ? 5 : 20);
        Level::storyCanUnlockMore = [canUnlock] { return canUnlock; };
        Var::SetInt(Var::puzzles_collectables_cooldown, 0);
        engine::Engine::Store().DeleteKey(Level::LEVEL_DATA);
        Build();
        const Names built = Middle();
        EXPECT_EQ(std::count(built.begin(), built.end(), "p_empty_puzzle"), 0) << canUnlock;
    }
}

TEST_F(PatternListTest, NewDayResetsThePuzzleCounters) {
    Var::SetInt(Var::puzzles_collectables_day, Level::GetCurrentDay() - 1);
    Var::SetInt(Var::puzzles_collectables_created_per_day, 4);
    std::set<int> cooldowns;
    // Setting the day to 0 makes each round a new day with a new draw. Forty draws from three
    // values are ample for each value to turn up, so the set can be compared exactly.
    for (int i = 0; i < 40; ++i) {
        Var::SetInt(Var::puzzles_collectables_day, 0);
        MakeLevel().CheckDailyReset();
        cooldowns.insert(Var::GetInt(Var::puzzles_collectables_cooldown));
    }
    EXPECT_EQ(Var::GetInt(Var::puzzles_collectables_day), Level::GetCurrentDay());
    EXPECT_EQ(Var::GetInt(Var::puzzles_collectables_created_per_day), 0);
    EXPECT_EQ(cooldowns, (std::set<int>{2, 3, 4})) << "the remote table's first row, [2, 5)";

    // The day is now today, so a second reset must leave this value alone. It lies outside the
    // first row's 2 to 4, so a new draw could not hide.
    Var::SetInt(Var::puzzles_collectables_cooldown, 9);
    MakeLevel().CheckDailyReset();
    EXPECT_EQ(Var::GetInt(Var::puzzles_collectables_cooldown), 9) << "once a day";
}

TEST_F(PatternListTest, AShortPuzzleRangeRowFallsBackToTheBuiltInTable) {
    // One short row rejects the whole table. Neither 40 nor a value from 50 to 59 may appear,
    // although the second row is well formed.
    Remote([](VorlixKitGameConfig& r) { r.comics_puzzle_pieces_spawn_rng = "[[40],[50,60]]"; });
    engine::LogCapture log;
    std::set<int> cooldowns;
    for (int i = 0; i < 40; ++i) {
        Var::SetInt(Var::puzzles_collectables_day, 0);
        // With no piece made today, the draw uses the first row.
        Var::SetInt(Var::puzzles_collectables_created_per_day, 0);
        MakeLevel().CheckDailyReset();
        cooldowns.insert(Var::GetInt(Var::puzzles_collectables_cooldown));
    }
    EXPECT_EQ(cooldowns, (std::set<int>{2, 3, 4})) << "the built-in first row, [2, 5)";
    EXPECT_TRUE(log.Contains("comics_puzzle_pieces_spawn_rng")) << log.Text();
}

}  // namespace

// The resource catalogue over a small fixture tree (tests/data/catalogue): the pattern lookup
// order with its fallback, the gun tables with a duplicate gun, the outfit maps, the start-up's
// record load and save, the single instance, the collectable sets and the quality level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/Fields.h"
#include "engine/data/KeyValueStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/platform/Device.h"
#include "foundation/GameResources.h"
#include "foundation/SerializableDictionaryFields.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"

namespace {

using engine::Resources;

// Each test runs on a new engine over the fixture folder. The game configuration and the resource
// root outlast a test, so they are set back around it.
class GameResourcesTest : public testing::Test {
protected:
    void SetUp() override { VorlixKit::SetGameConfig(VorlixKitGameConfig{}); }
    void TearDown() override {
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        // This points the root back at the real assets for tests that run afterwards in the same
        // process.
        Resources::SetRoot(SLOWMO_ASSET_DIR);
    }

    // A catalogue object with the fixture's pages, woken like a template's.
    GameResources& Make(const char* name = "GameResources") {
        engine::GameObject& object = engine::GameObject::Create(name);
        // The object is inactive while the component is added and its pages are filled in.
        // Activating it runs the start-up, which reads those pages, so a page set later would be
        // missed.
        object.SetActive(false);
        auto& catalogue = object.AddComponent<GameResources>();
        catalogue.pistols = Resources::Load<WeaponsData>("Data/Weapons/first");
        catalogue.smgs = Resources::Load<WeaponsData>("Data/Weapons/second");
        catalogue.outfitsPageClassic = Resources::Load<PlayerVariations>("Data/Outfits/classic");
        catalogue.outfitsPageUltimate = Resources::Load<PlayerVariations>("Data/Outfits/extra");
        object.SetActive(true);
        return catalogue;
    }
    engine::KeyValueStore& Store() { return engine::Engine::Store(); }

    // The engine is a member and so exists before a test body starts. That lets a test write
    // stored records first and call Make afterwards.
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_TEST_DATA_DIR "/catalogue"}};
};

TEST_F(GameResourcesTest, PatternLookupGoesThroughTheFoldersInOrderAndFallsBackToTheEmptyPattern) {
    GameResources& catalogue = Make();
    const struct {
        const char* name;
        const char* path;  // of the template found
    } cases[] = {
        {"p_cp", "Prefabs/Patterns/Default/shop/p_cp"},  // default folders, a later folder replaces
        {"p_shared", "Prefabs/Patterns/Default/checkpoint/p_shared"},  // default folders before the top
        {"p_top", "Prefabs/Patterns/p_top"},  // the top folder before the boss folder
        {"p_boss", "Prefabs/Patterns/Default/boss/p_boss"},
        {"p_both", "Prefabs/Patterns/Default/random/p_both"},  // random before empty
        {"p_empty_1", "Prefabs/Patterns/Default/empty/p_empty_1"},
        {"p_secret", "Prefabs/Patterns/Default/secret_mission/p_secret"},
        {"collectables_2", "Prefabs/Patterns/Default/collectables/collectables_2"},
    };
    for (const auto& c : cases) {
        // A new capture for each case makes the warning count belong to this lookup alone.
        engine::LogCapture log;
        const auto pattern = catalogue.GetPattern(c.name);
        ASSERT_TRUE(pattern) << c.name;
        EXPECT_EQ(pattern->Path(), c.path) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << c.name << ": " << log.Text();
    }
    EXPECT_TRUE(catalogue.bossesByName.contains("p_boss")) << "boss patterns are cached";
    EXPECT_FALSE(catalogue.bossesByName.contains("p_top"));
    EXPECT_FALSE(catalogue.bossesByName.contains("p_rand")) << "only the boss folder is cached";

    engine::LogCapture log;
    // An unknown name still yields a usable template, so the error in the log is what tells the
    // fallback from a real find.
    const auto fallback = catalogue.GetPattern("p_nowhere");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->Path(), GameResources::kEmptyPattern);
    EXPECT_TRUE(log.Contains("Fallback: object not found p_nowhere", engine::LogLevel::Error)) << log.Text();
}

TEST_F(GameResourcesTest, DuplicateGunIsLoggedAndSkippedAndStartUpGoesOn) {
    // The start-up reads this record, so it must be stored before Make. Type 1 is the Pistol and
    // 501 the Akm.
    Store().SetString(Var::unlocks, R"({"guns": [1, 501]})");
    engine::LogCapture log;
    GameResources& catalogue = Make();

    EXPECT_TRUE(log.Contains("gun type 1 ('Second pistol'", engine::LogLevel::Error)) << log.Text();
    EXPECT_TRUE(log.Contains("missing weapons data", engine::LogLevel::Error)) << "the pages left unset";
    EXPECT_EQ(catalogue.weaponsMap.at(WeaponType::Pistol)->name, "Pistol") << "the first entry stays";
    // Two matches the pages that Make fills in; the duplicate gun does not cost its page a place.
    EXPECT_EQ(catalogue.weaponsDatas.size(), 2u);
    using T = WeaponType;
    // The duplicate must not be listed a second time under its category either.
    EXPECT_EQ(catalogue.weaponsCategoryMap.at(WeaponCategory::Pistols), std::vector<T>{T::Pistol});
    EXPECT_EQ(catalogue.weaponsCategoryMap.at(WeaponCategory::Automatic), (std::vector<T>{T::Akm, T::Famas}));

    // The collection was loaded after the failed entry and written back, not replaced.
    EXPECT_TRUE(catalogue.unlocks.IsUnlocked(T::Akm));
    // Finding 501 in the store shows that the start-up went on past the duplicate gun and saved
    // the owned guns.
    EXPECT_NE(Store().GetString(Var::unlocks).find("501"), std::string::npos) << Store().GetString(Var::unlocks);
    EXPECT_TRUE(catalogue.HaveWeaponOfCategory(WeaponCategory::Automatic));
    EXPECT_FALSE(catalogue.HaveWeaponOfCategory(WeaponCategory::SMG)) << "the Uzi is not owned";
    EXPECT_FALSE(catalogue.HaveWeaponOfCategory(WeaponCategory::ULTIMATE)) << "no gun of it is catalogued";

    Var::SetInt(Var::selected_weapon, 501);
    EXPECT_EQ(catalogue.GetCurrentWeaponData().name, "Akm");
    // No catalogued gun has type 704, so the lookup gives the Pistol instead of failing.
    Var::SetInt(Var::selected_weapon, 704);
    EXPECT_EQ(catalogue.GetCurrentWeaponData().name, "Pistol") << "an uncatalogued selection";
}

TEST_F(GameResourcesTest, OutfitMapsAndAddons) {
    GameResources& catalogue = Make();
    using O = Unlocks::Outfit;
    // Both outfit pages have a Mario. The general map takes the one from the page read later,
    // while the unlockable map keeps the classic page's, so the two maps can hold different
    // entries for one outfit.
    EXPECT_EQ(catalogue.GetOutfit(O::Mario)->name, "Mario again") << "a later page replaces";
    EXPECT_EQ(catalogue.unlockableOutfitMap.at(O::Mario)->name, "Mario") << "only the classic page is unlockable";
    EXPECT_FALSE(catalogue.unlockableOutfitMap.contains(O::Base_GTA));
    EXPECT_EQ(catalogue.GetOutfit(int(O::Base_GTA))->name, "GTA");
    EXPECT_EQ(catalogue.GetOutfit(O::Wolverine)->name, "Default") << "uncatalogued: the default outfit";
    EXPECT_TRUE(catalogue.addonsMap.contains(O::Mario));
}

TEST_F(GameResourcesTest, UnreadableStoredRecordsAreKeptAsideAndStartFresh) {
    // The text breaks off in the middle of the list, so it cannot be parsed. The start-up copies
    // it to a key with the ending _unreadable before the fresh record overwrites the original.
    Store().SetString(Var::unlocks, R"({"guns": [1, 5)");
    Store().SetString(Var::christmas_event, "collected: 3");
    engine::LogCapture log;
    GameResources& catalogue = Make();

    EXPECT_EQ(Store().GetString("unlocks_unreadable"), R"({"guns": [1, 5)");
    EXPECT_EQ(Store().GetString("christmas_event_unreadable"), "collected: 3");
    EXPECT_TRUE(log.Contains("unlocks_unreadable", engine::LogLevel::Warning)) << log.Text();
    EXPECT_TRUE(catalogue.unlocks.IsUnlocked(WeaponType::Pistol)) << "a new collection";
    // Parsing the stored text again proves that the record under the old key is readable now, not
    // just that something was written.
    Unlocks stored;
    EXPECT_TRUE(engine::FromJsonText(Store().GetString(Var::unlocks), stored)) << "the fresh record is saved";
    ChristmasEvent winter;
    EXPECT_TRUE(engine::FromJsonText(Store().GetString(Var::christmas_event), winter));
}

TEST_F(GameResourcesTest, SecondCopyDestroysItself) {
    GameResources& first = Make("First");
    GameResources& second = Make("Second");
    EXPECT_EQ(GameResources::Instance(), &first);
    // The plain reference `second` must not be used once the frame has ended. This Ref turns false
    // when its object is destroyed, so it can be asked afterwards.
    engine::Ref<engine::GameObject> copy(&second.GetGameObject());
    engine_.Step(1.0f / 60);
    EXPECT_FALSE(copy) << "the copy is gone at the end of the frame";
    EXPECT_EQ(GameResources::Instance(), &first);
    // Destroying the holder must also clear the instance pointer, otherwise it would point at a
    // dead object.
    engine::Destroy(&first.GetGameObject());
    engine_.Step(1.0f / 60);
    EXPECT_EQ(GameResources::Instance(), nullptr);
}

TEST_F(GameResourcesTest, CollectableSetsAreReadOnceFromTheRemoteLists) {
    VorlixKitGameConfig remote;
    // Numbers are trimmed, blank parts dropped and each is put behind "collectables_". The ten
    // parts between commas leave seven names, and " 8 " becomes collectables_8.
    remote.collectable_puzzle_patterns = "2,6,7, 8 ,9,,10, ,18";
    remote.collectable_bonus_patterns = "1";
    VorlixKit::SetGameConfig(remote);
    GameResources& catalogue = Make();
    // The begin and end iterators come from two separate calls, which is valid only because both
    // return the same stored container and not a copy.
    const std::vector<std::string> puzzle(catalogue.GetCollectables(true).begin(), catalogue.GetCollectables(true).end());
    EXPECT_EQ(puzzle, (std::vector<std::string>{"collectables_2", "collectables_6", "collectables_7", "collectables_8",
                                                "collectables_9", "collectables_10", "collectables_18"}));
    // The new list has one entry, so a size of 7 below shows that the first reading was kept.
    remote.collectable_puzzle_patterns = "3";
    VorlixKit::SetGameConfig(remote);
    EXPECT_EQ(catalogue.GetCollectables(true).size(), 7u) << "not read again";
    EXPECT_EQ(catalogue.GetCollectables(false).size(), 1u);
}

TEST_F(GameResourcesTest, FolderPicksAndCachedProjectiles) {
    GameResources& catalogue = Make();
    for (int i = 0; i < 10; ++i) {
        // Both names are allowed, and the loop does not demand that each turns up. What it checks
        // is that a pick is a bare name from this folder.
        const std::string pick = catalogue.GetRandomInFolder("Folder");
        EXPECT_TRUE(pick == "p_one" || pick == "p_two") << pick;
    }
    engine::LogCapture log;
    // A folder with nothing in it gives the name of an empty pattern, so the caller still has
    // something to look up.
    EXPECT_EQ(catalogue.GetRandomInFolder("Nothing"), "p_empty_1");
    EXPECT_TRUE(log.Contains("Missing no objects in folder:Nothing", engine::LogLevel::Error)) << log.Text();

    EXPECT_EQ(catalogue.GetBullet("Bullet"), catalogue.GetBullet("Bullet"));
    // The capture already holds the error from the empty folder above, so the counts are compared
    // with each other and not with fixed numbers.
    const int before = log.Count(engine::LogLevel::Error);
    EXPECT_FALSE(catalogue.GetBullet("Laser"));
    const int after = log.Count(engine::LogLevel::Error);
    EXPECT_GT(after, before);
    // The failed lookup is remembered as well. A second request returns nothing again but adds no
    // error.
    EXPECT_FALSE(catalogue.GetBullet("Laser"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), after) << "a missing projectile is looked for once";
}

TEST_F(GameResourcesTest, QualityLevelByMemoryAndLoadingTime) {
    // A device needs at least 2048 MB of system memory and 768 MB of graphics memory for level 1
    // of two. A load longer than 12 s lowers that to 0 while its rule is on, and a level already
    // at 0 goes no lower.
    const struct {
        int systemMB, graphicsMB;
        double loading;
        int dynamic, byLoadTime, levels;
        int level;  // -1: left alone
    } cases[] = {
        {4096, 1024, 3, 1, 1, 2, 1},   // enough memory
        {2048, 768, 3, 1, 1, 2, 1},    // the thresholds themselves count
        {2047, 1024, 3, 1, 1, 2, 0},   // short of system memory
        {4096, 512, 3, 1, 1, 2, 0},    // short of graphics memory
        {4096, 512, 30, 1, 1, 2, 0},   // ... whatever the loading time
        {4096, 1024, 12.5, 1, 1, 2, 0},  // a slow start costs a level
        {4096, 1024, 12, 1, 1, 2, 1},  // 12 s is still good
        {4096, 1024, 30, 1, 0, 2, 1},  // the load-time rule off
        {4096, 1024, 3, 1, 1, 1, 0},   // a single defined level
        {4096, 1024, 3, 0, 1, 2, -1},  // dynamic quality off
    };
    for (const auto& c : cases) {
        // Fields that the case does not set keep their defaults, and nothing carries over from the
        // case before.
        VorlixKitGameConfig remote;
        remote.dynamic_quality = c.dynamic;
        remote.performance_modify_quality_by_load_time_enabled = c.byLoadTime;
        engine::Device::Facts device;
        device.systemMemoryMB = c.systemMB;
        device.graphicsMemoryMB = c.graphicsMB;
        // Memory, loading time and number of levels are all passed in, so the choice can be tested
        // without a catalogue object or a real device.
        EXPECT_EQ(GameResources::ChooseQualityLevel(remote, device, c.loading, c.levels), c.level)
            << c.systemMB << " MB, " << c.graphicsMB << " MB, " << c.loading << " s, " << c.levels << " levels";
    }
}

}  // namespace

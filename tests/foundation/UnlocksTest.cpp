// The collection record over the shipped catalogue: a fresh install's items and stored text, the
// repairs a stored record gets on load, what an unlock raises and saves, the skins, and the
// "all owned" questions the missions and shops ask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/Resources.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"

namespace {

using engine::Resources;
using O = Unlocks::Outfit;
using G = WeaponType;

// The collection is checked from both sides: as the Unlocks object the game asks, and as the JSON
// text kept in the store under one key. Waking the catalogue loads that text, repairs it and
// writes it back, and later unlocks save the whole record again. Tests therefore put their text in
// the store before calling Catalogue, or load it into an Unlocks of their own. Each test has its
// own engine with the shipped assets.
class UnlocksTest : public testing::Test {
protected:
    // The remote config is static and outlives a test, so it is put back to its defaults first.
    void SetUp() override { VorlixKit::SetGameConfig(VorlixKitGameConfig{}); }

    // The catalogue with every shipped gun and outfit page, woken as the game scene wakes it.
    GameResources& Catalogue() {
        engine::GameObject& object = engine::GameObject::Create("GameResources");
        // The object stays inactive while it is filled, so the catalogue does not wake before its
        // pages are set.
        object.SetActive(false);
        auto& c = object.AddComponent<GameResources>();
        c.pistols = Resources::Load<WeaponsData>("Data/Weapons/pistols");
        c.smgs = Resources::Load<WeaponsData>("Data/Weapons/smgs");
        c.automatics = Resources::Load<WeaponsData>("Data/Weapons/automatics");
        c.super = Resources::Load<WeaponsData>("Data/Weapons/super");
        c.ultimate = Resources::Load<WeaponsData>("Data/Weapons/ultimate");
        c.baseWpns = Resources::Load<WeaponsData>("Data/Weapons/base");
        c.bundle = Resources::Load<WeaponsData>("Data/Weapons/bundle");
        c.vip = Resources::Load<WeaponsData>("Data/Weapons/vip");
        c.outfitsPageClassic = Resources::Load<PlayerVariations>("Data/Outfits/classic");
        c.outfitsPageUltimate = Resources::Load<PlayerVariations>("Data/Outfits/ultimate");
        c.outfitsPageBase = Resources::Load<PlayerVariations>("Data/Outfits/base");
        c.bundlePage = Resources::Load<PlayerVariations>("Data/Outfits/bundle");
        // Activation wakes the catalogue, which loads the stored collection; text put in the store
        // after this point is not seen by it.
        object.SetActive(true);
        return c;
    }
    engine::KeyValueStore& Store() { return engine::Engine::Store(); }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
};

TEST_F(UnlocksTest, FreshInstallOwnsTheStartingItemsAndStoresThemInOrder) {
    GameResources& catalogue = Catalogue();
    EXPECT_EQ(catalogue.unlocks.outfits, (std::vector<O>{O::Default, O::Bundle_Bumblebee, O::Bundle_WinterSoldier,
                                                          O::Bundle_Deadpool, O::Bundle_Punisher, O::Bundle_Arrow,
                                                          O::Bundle_Epic}));
    EXPECT_FALSE(catalogue.unlocks.IsUnlocked(O::Bundle_Christmas)) << "the winter prize";
    EXPECT_FALSE(catalogue.unlocks.IsUnlocked(G::vip_echo));
    EXPECT_FALSE(catalogue.unlocks.IsUnlocked(G::bundle_christmas));
    // Items are stored as their enum numbers in list order, and each dictionary as two parallel
    // lists of keys and values. The whole text is compared, so renumbering an enum or reordering
    // fields shows up here as a break with existing saves.
    EXPECT_EQ(Store().GetString(Var::unlocks),
              R"({"skinSelection":{"m_keys":[],"m_values":[]},)"
              R"("outfits":[0,30000,30001,30002,30003,30004,30005],)"
              R"("guns":[1,1500,1501,1502,2000,2001,2002,2003,2004,2005],)"
              R"("skins":{"m_keys":[],"m_values":[]},"warlordStones":[]})")
        << "written back at start-up";
}

TEST_F(UnlocksTest, LoadRepairsStoredRecords) {
    const struct {
        const char* stored;
        std::vector<O> outfits;  // after the starting ones
        std::vector<G> guns;     // after the starting ones
        std::vector<int> stones;
    } cases[] = {
        {R"({"outfits":[5,5]})", {O::VioletHat}, {}, {}},  // a repeat, and no outfit 0
        {R"({"outfits":[30002,3,0],"guns":[501,1,501]})", {O::Terminator}, {G::Akm}, {}},
        {R"({"warlordStones":[2,0,2,1]})", {}, {}, {2, 0, 1}},
        {R"({})", {}, {}, {}},
    };
    for (const auto& c : cases) {
        Store().SetString(Var::unlocks, c.stored);
        Unlocks unlocks;
        // A new Unlocks already holds the starting items, so the expected list is those followed
        // by what the row adds.
        std::vector<O> outfits = unlocks.outfits;
        outfits.insert(outfits.end(), c.outfits.begin(), c.outfits.end());
        std::vector<G> guns = unlocks.guns;
        guns.insert(guns.end(), c.guns.begin(), c.guns.end());

        // In the second row 30002 and 0 are starting outfits and are not added again, which leaves
        // only 3, Terminator. Its guns 501, 1, 501 likewise leave one Akm. The stones have no
        // starting items, so 2, 0, 2, 1 keeps the first of each: 2, 0, 1.
        unlocks.Load(Var::LoadOwnedRecord<Unlocks>(Var::unlocks));
        EXPECT_EQ(unlocks.outfits, outfits) << c.stored;
        EXPECT_EQ(unlocks.guns, guns) << c.stored;
        EXPECT_EQ(unlocks.warlordStones, c.stones) << c.stored;
        EXPECT_EQ(unlocks.skins.Count(), 0) << c.stored;
    }
}

TEST_F(UnlocksTest, UnreadableStoredCollectionIsKeptAsideNotWiped) {
    // The text breaks off after "skins", so it cannot be parsed as a whole although its outfits
    // and guns look complete.
    const std::string stored = R"({"outfits":[0,5],"guns":[1,501],"skins":)";
    Store().SetString(Var::unlocks, stored);
    // Capturing must begin before the catalogue wakes, because the warning is written during that
    // load.
    engine::LogCapture log;
    GameResources& catalogue = Catalogue();
    EXPECT_EQ(Store().GetString("unlocks_unreadable"), stored);
    EXPECT_TRUE(log.Contains("unlocks_unreadable", engine::LogLevel::Warning)) << log.Text();
    EXPECT_FALSE(catalogue.unlocks.IsUnlocked(G::Akm)) << "the run starts with a fresh collection";
}

TEST_F(UnlocksTest, UnlockingRaisesSendsAndSavesOnlyNewItems) {
    GameResources& catalogue = Catalogue();
    Unlocks& unlocks = catalogue.unlocks;
    std::vector<O> outfits;
    std::vector<G> guns;
    // Both handles are declared after the vectors, so they are destroyed before the lists their
    // callbacks write to.
    auto a = Unlocks::OnOutfitUnlocked.Subscribe([&](O o) { outfits.push_back(o); });
    auto b = Unlocks::OnWeaponUnlocked.Subscribe([&](G g) { guns.push_back(g); });

    unlocks.UnlockOutfit(O::Mario, false);
    unlocks.UnlockGun(G::Akm, false);
    EXPECT_TRUE(outfits.empty() && guns.empty()) << "without saving: no event";
    // Akm is 501 and was added last, so a save would have left the gun list ending in ",501]".
    EXPECT_EQ(Store().GetString(Var::unlocks).find(",501]"), std::string::npos) << "and no save";

    unlocks.UnlockOutfit(O::Lara, true);
    unlocks.UnlockGun(G::Uzi, true);
    EXPECT_EQ(outfits, std::vector<O>{O::Lara});
    EXPECT_EQ(guns, std::vector<G>{G::Uzi});
    // Lara is 4 and the newest outfit, so the saved outfit list ends in ",4]". The comma keeps
    // 2004 among the guns from matching.
    EXPECT_NE(Store().GetString(Var::unlocks).find(",4]"), std::string::npos) << Store().GetString(Var::unlocks);

    // Any save would replace this text, so finding it unchanged shows that nothing was written.
    Store().SetString(Var::unlocks, "marker");
    unlocks.UnlockOutfit(O::Lara, true);
    unlocks.UnlockGun(G::Pistol, true);
    EXPECT_EQ(outfits.size() + guns.size(), 2u) << "owned items raise nothing";
    EXPECT_EQ(Store().GetString(Var::unlocks), "marker") << "and save nothing";
    // Seven starting outfits plus Mario and Lara make 9, and ten starting guns plus Akm and Uzi
    // make 12; items unlocked without saving count too.
    EXPECT_EQ(unlocks.GetOutfitUnlocksCount(), 9);
    EXPECT_EQ(unlocks.GetWeaponUnlocksCount(), 12);
}

TEST_F(UnlocksTest, SkinsAndTheirSelectionSurviveARestart) {
    Catalogue().unlocks.SetSelectedSkin(G::Akm, 3);
    // The instance is the catalogue woken on the line before, so the selected skin and the unlocks
    // below share one record.
    Unlocks& unlocks = GameResources::Instance()->unlocks;

    unlocks.UnlockSkin(G::Uzi, 2, true);
    Store().SetString(Var::unlocks, "marker");
    // Unlike outfits and guns, a skin that is already owned is saved again, yet the list still
    // holds a single 2.
    unlocks.UnlockSkin(G::Uzi, 2, true);
    EXPECT_NE(Store().GetString(Var::unlocks), "marker") << "saved again though nothing changed";
    EXPECT_EQ(unlocks.GetUnlocksSkins(G::Uzi), std::vector<int>{2});
    EXPECT_TRUE(unlocks.IsSkinUnlocked(G::Uzi, 2));
    // Skin 0 is what an unchosen gun reports as selected, but it does not count as unlocked.
    EXPECT_FALSE(unlocks.IsSkinUnlocked(G::Uzi, 0));
    EXPECT_TRUE(unlocks.GetUnlocksSkins(G::Famas).empty());

    // A second record loaded from the store stands for the next start; it shares nothing in memory
    // with the first one.
    Unlocks restarted;
    restarted.Load(Var::LoadOwnedRecord<Unlocks>(Var::unlocks));
    EXPECT_EQ(restarted.GetSelectedSkin(G::Akm), 3);
    EXPECT_EQ(restarted.GetSelectedSkin(G::Uzi), 0) << "never chosen";
    EXPECT_EQ(restarted.GetUnlocksSkins(G::Uzi), std::vector<int>{2});
}

TEST_F(UnlocksTest, AllOwnedQuestions) {
    GameResources& catalogue = Catalogue();
    Unlocks& unlocks = catalogue.unlocks;
    // The ids in the text may repeat; only whether each of them is owned matters.
    EXPECT_TRUE(unlocks.IsAllOutfitsUnlocked("0,30000,0"));
    EXPECT_FALSE(unlocks.IsAllOutfitsUnlocked("0,5"));
    // An empty entry between commas is an error for the caller and is not skipped.
    EXPECT_THROW(unlocks.IsAllOutfitsUnlocked("0,,5"), std::invalid_argument);

    EXPECT_FALSE(unlocks.IsAllOutfitsUnlocked());
    for (const auto& [outfit, variant] : catalogue.unlockableOutfitMap) unlocks.UnlockOutfit(outfit, false);
    // The call without a list is satisfied by the unlockable outfits alone, whereas the locked
    // count below is taken over the whole outfit map.
    EXPECT_TRUE(unlocks.IsAllOutfitsUnlocked()) << "the classic page";
    EXPECT_EQ(unlocks.GetLockedOutfitCount(), int(catalogue.outfitMap.size()) - unlocks.GetOutfitUnlocksCount());

    // Every gun but one ultimate and one VIP gun.
    for (const auto& [gun, entry] : catalogue.weaponsMap)
        if (gun != G::Ultimate_0 && gun != G::vip_echo) unlocks.UnlockGun(gun, false);
    // If either gun were missing from the catalogue, skipping it above would leave nothing locked
    // and the two answers below would not be told apart.
    ASSERT_TRUE(catalogue.weaponsMap.contains(G::Ultimate_0) && catalogue.weaponsMap.contains(G::vip_echo));
    // With true the locked ultimate and VIP guns are left out of the question; with false both
    // must be owned as well.
    EXPECT_TRUE(unlocks.IsAllWeaponsUnlocked(true));
    EXPECT_FALSE(unlocks.IsAllWeaponsUnlocked(false));
    unlocks.UnlockGun(G::Ultimate_0, false);
    unlocks.UnlockGun(G::vip_echo, false);
    EXPECT_TRUE(unlocks.IsAllWeaponsUnlocked(false));
}

}  // namespace

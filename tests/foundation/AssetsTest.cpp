// Every shipped asset loads, as a template or as the data type of its folder, without an error or
// a warning, and every reference resolves; the catalogue's pages hold every gun and outfit id
// exactly once and the catalogue starts from them cleanly. A broken asset fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/sdk/SdkRemoteConfig.h"
#include "engine/ui/UIComponents.h"
#include "foundation/GameResources.h"
#include "level/patterns/LevelPatterns.h"
#include "level/world/LevelsList.h"
#include "level/world/World.h"
#include "game/Game.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

class AssetsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterUIComponents();
        engine::RegisterAnimComponents();
        engine::RegisterRenderComponents();
        game::RegisterComponents();
    }

    // Loads `path` as what its folder holds; false when that folder has no known data type.
    static bool LoadByFolder(const std::string& path, bool& loaded) {
        auto under = [&](std::string_view folder) { return path.starts_with(folder); };
        if (under("Data/Weapons/")) loaded = Resources::Load<WeaponsData>(path) != nullptr;
        else if (under("Data/Outfits/")) loaded = Resources::Load<PlayerVariations>(path) != nullptr;
        else if (under("Data/Addons/")) loaded = Resources::Load<OutfitAddons>(path) != nullptr;
        else if (path == "Data/Sounds") loaded = Resources::Load<Sounds>(path) != nullptr;
        else if (under("Data/Remote/")) loaded = !DeliveredSettings(path).gameSettings.empty();
        else if (under("Data/Worlds/")) loaded = Resources::Load<World>(path) != nullptr;
        else if (under("Data/")) return false;
        else if (under("Animators/")) loaded = Resources::Load<engine::AnimatorController>(path) != nullptr;
        // Designed levels sit in sub-folders of "Levels/"; the secret-mission lists of them at its top.
        else if (under("Levels/") && path.find('/', 7) != std::string::npos)
            loaded = Resources::Load<LevelPatterns>(path) != nullptr;
        else if (under("Levels/")) loaded = Resources::Load<LevelsList>(path) != nullptr;
        else loaded = Resources::Load<engine::Template>(path) != nullptr;  // prefabs, scenes, enemies, ...
        return true;
    }

    // A delivered remote configuration, read as the SDK reads the file of --remote-config.
    static engine::SdkRemoteConfig DeliveredSettings(const std::string& path) {
        return engine::SdkRemoteConfig::Load(fs::path(SLOWMO_ASSET_DIR) / (path + ".json"), 0);
    }

    // The shipped catalogue, started as the game scene starts it.
    GameResources& StartCatalogue() {
        auto catalogue = Resources::Load<engine::Template>("Prefabs/GameResources");
        EXPECT_TRUE(catalogue);
        engine::GameObject* object = engine::Instantiate(catalogue);
        EXPECT_TRUE(object);
        return *object->GetComponent<GameResources>();
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
};

TEST_F(AssetsTest, EveryAssetLoadsWithItsReferences) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SLOWMO_ASSET_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string path = fs::relative(entry.path(), SLOWMO_ASSET_DIR).replace_extension().generic_string();
        SCOPED_TRACE(path);
        engine::LogCapture log;
        bool loaded = false;
        ASSERT_TRUE(LoadByFolder(path, loaded)) << "no data type is known for this folder; add it to LoadByFolder";
        EXPECT_TRUE(loaded) << log.Text();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Text();
        ++count;
    }
    EXPECT_GT(count, 0) << "no assets under " << SLOWMO_ASSET_DIR;
}

TEST_F(AssetsTest, WeaponPagesHoldEveryGunOnceWithModelsThatExist) {
    GameResources& catalogue = StartCatalogue();
    const std::map<std::string, std::pair<std::shared_ptr<WeaponsData>, Weapons::Category>> pages = {
        {"pistols", {catalogue.pistols, Weapons::Category::Pistols}},
        {"smgs", {catalogue.smgs, Weapons::Category::SMG}},
        {"super", {catalogue.super, Weapons::Category::SUPER}},
        {"automatics", {catalogue.automatics, Weapons::Category::Automatic}},
        {"ultimate", {catalogue.ultimate, Weapons::Category::ULTIMATE}},
        {"baseWpns", {catalogue.baseWpns, Weapons::Category::BASE}},
        {"vip", {catalogue.vip, Weapons::Category::VIP}},
        {"bundle", {catalogue.bundle, Weapons::Category::BUNDLE}},
    };
    std::map<Weapons::Type, int> listed;
    for (const auto& [field, page] : pages) {
        ASSERT_TRUE(page.first) << "the catalogue's page " << field << " is not set";
        for (const WeaponsData::WeaponData& gun : page.first->list) {
            SCOPED_TRACE(field + ": " + gun.name);
            ++listed[gun.type];
            EXPECT_EQ(gun.category, page.second) << "a page holds one category";
            EXPECT_FALSE(gun.name.empty());
            EXPECT_GT(gun.damage, 0);
            EXPECT_GT(gun.magazineSize, 0);
            EXPECT_GT(gun.bulletsPerShot, 0);
            EXPECT_GT(gun.delayBetweenShot, 0);
            EXPECT_TRUE(Resources::Exists<engine::Template>("Prefabs/Guns/" + gun.resourceRightName));
            if (!gun.resourceLeftName.empty()) {
                EXPECT_TRUE(Resources::Exists<engine::Template>("Prefabs/Guns/" + gun.resourceLeftName));
            }
            EXPECT_TRUE(gun.skinPath.empty()) << "skin sets come with the guns";
        }
    }
    for (Weapons::Type type : EnumValues(Weapons::Type{})) {
        if (type == Weapons::Type::Invalid) continue;
        EXPECT_EQ(listed[type], 1) << "gun type " << int(type) << " must be on exactly one page";
    }
    EXPECT_EQ(listed[Weapons::Type::Invalid], 0);
}

TEST_F(AssetsTest, OutfitPagesHoldEveryOutfitOnce) {
    GameResources& catalogue = StartCatalogue();
    std::map<Unlocks::Outfit, int> listed;
    for (const auto& page : {catalogue.outfitsPageClassic, catalogue.outfitsPageUltimate, catalogue.outfitsPageBase,
                             catalogue.bundlePage}) {
        ASSERT_TRUE(page);
        for (const PlayerVariations::PlayerVariant& variant : page->variants) {
            ++listed[variant.type];
            EXPECT_TRUE(engine::Mesh::PrimitiveNamed(variant.mesh)) << variant.name << ": " << variant.mesh;
        }
    }
    for (Unlocks::Outfit outfit : EnumValues(Unlocks::Outfit{}))
        EXPECT_EQ(listed[outfit], 1) << "outfit " << int(outfit) << " must be on exactly one page";
    EXPECT_TRUE(catalogue.unlockableOutfitMap.contains(Unlocks::Outfit::Default)) << "the classic page holds Default";
}

TEST_F(AssetsTest, SoundCatalogueNamesEverySound) {
    std::set<std::string> fields;
    struct Names {
        std::set<std::string>* out;
        void operator()(const char* name, const std::string&) { out->insert(name); }
    } names{&fields};
    Sounds().VisitFields(names);
    std::ifstream in(fs::path(SLOWMO_ASSET_DIR) / "Data/Sounds.json");
    const engine::Json json = engine::Json::parse(in);
    std::set<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.insert(key);
    EXPECT_EQ(keys, fields);
}

TEST_F(AssetsTest, CatalogueStartsCleanlyFromTheShippedAssets) {
    engine::LogCapture log;
    GameResources& catalogue = StartCatalogue();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Text();
    EXPECT_EQ(GameResources::Instance(), &catalogue);
    EXPECT_EQ(catalogue.weaponsMap.size(), EnumValues(Weapons::Type{}).size() - 1);
    EXPECT_EQ(catalogue.outfitMap.size(), EnumValues(Unlocks::Outfit{}).size());
    for (std::string_view folder : GameResources::folders)
        EXPECT_FALSE(Resources::LoadAll<engine::Template>("Prefabs/Patterns/Default/" +
                                                          std::string(folder.substr(0, folder.find('/'))))
                         .empty())
            << "the default pattern folder " << folder << " is empty";
    const struct {
        const std::vector<std::string>& names;
        const char* folder;
    } lists[] = {{catalogue.starts, "Start/"}, {catalogue.finishes, "Finish/"}, {catalogue.empty, "Default/empty/"}};
    for (const auto& list : lists) {
        EXPECT_FALSE(list.names.empty()) << list.folder;
        for (const std::string& name : list.names)
            EXPECT_TRUE(Resources::Exists<engine::Template>("Prefabs/Patterns/" + std::string(list.folder) + name)) << name;
    }
    for (const std::string& name : catalogue.GetCollectables(false)) {
        engine::LogCapture lookup;
        catalogue.GetPattern(name);
        EXPECT_FALSE(lookup.Contains("Fallback")) << name;
    }
    for (const std::string& name : catalogue.GetCollectables(true)) EXPECT_TRUE(catalogue.GetPattern(name)) << name;
    EXPECT_TRUE(catalogue.sounds);
    EXPECT_FALSE(catalogue.stoneColors.empty());
}

}  // namespace

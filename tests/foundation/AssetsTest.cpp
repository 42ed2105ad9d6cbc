// Every shipped asset loads, as a template or as the data type of its folder, without an error or
// a warning, and every reference resolves; the catalogue's pages hold every gun and outfit id
// exactly once and the catalogue starts from them cleanly. A broken asset fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "combat/core/Gun.h"
#include "combat/core/WeaponSkin.h"
#include "combat/core/Weapons.h"
#include "combat/spots/EnemyVariations.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/sdk/SdkRemoteConfig.h"
#include "engine/ui/UIComponents.h"
#include "foundation/Config.h"
#include "foundation/GameResources.h"
#include "foundation/VorlixKitGameConfig.h"
#include "game/Game.h"
#include "level/dressing/EnvironmentObject.h"
#include "level/dressing/WallGenerator.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/path/BezierSpline.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"
#include "level/dressing/Floor.h"
#include "level/patterns/LevelPatterns.h"
#include "level/world/LevelsList.h"
#include "level/world/World.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

// Walks the shipped asset folder on disk and loads what it finds through a real engine, then
// starts the game's catalogue from its prefab and checks it against the enums and folders it must
// cover. Component types are registered once for the suite, and each test gets a fresh engine
// rooted at the asset folder. LoadByFolder maps a path to a data type for the sweep over the JSON
// files, while StartCatalogue serves the tests that need the pages and pattern lookups. Problems
// that do not show in a return value are caught by capturing the log around the call.
class AssetsTest : public testing::Test {
protected:
    // Runs before the first test's engine_ is built, so the component types are known by the time
    // a template that names them is loaded.
    static void SetUpTestSuite() {
        engine::RegisterUIComponents();
        engine::RegisterAnimComponents();
        engine::RegisterRenderComponents();
        game::RegisterComponents();
    }

    // Loads `path` as what its folder holds; false when that folder has no known data type.
    static bool LoadByFolder(const std::string& path, bool& loaded) {
        // Paths arrive relative to the asset folder, with forward slashes and without ".json", so
        // a plain prefix test is enough to tell folders apart.
        auto under = [&](std::string_view folder) { return path.starts_with(folder); };
        // Order matters in this chain. The general "Data/" test must follow the specific ones, or
        // it would reject them, and must precede the final template branch, or an unknown data
        // folder would be tried as a prefab. A sidecar "Icon.png.json" arrives as "Icon.png" and
        // loses four more characters to load "Icon". For levels the search starts at index 7, just
        // past "Levels/", so "Levels/A/b" is a designed level and "Levels/b" a list.
        if (under("Data/Weapons/")) loaded = Resources::Load<WeaponsData>(path) != nullptr;
        else if (under("Data/Skins/")) loaded = Resources::Load<WeaponSkin>(path) != nullptr;
        else if (under("Data/Outfits/")) loaded = Resources::Load<PlayerVariations>(path) != nullptr;
        else if (under("Data/Addons/")) loaded = Resources::Load<OutfitAddons>(path) != nullptr;
        else if (path == "Data/Sounds") loaded = Resources::Load<Sounds>(path) != nullptr;
        else if (under("Audio/Effects/")) loaded = Resources::Load<SoundEffect>(path) != nullptr;
        else if (under("Audio/Music/")) loaded = Resources::Load<engine::AudioClip>(path) != nullptr;
        else if (path == "Audio/MainMixer") loaded = Resources::Load<engine::AudioMixer>(path) != nullptr;
        else if (under("Data/Remote/")) loaded = !DeliveredSettings(path).gameSettings.empty();
        else if (under("Data/Worlds/")) loaded = Resources::Load<World>(path) != nullptr;
        else if (under("Data/Windows/")) loaded = Resources::Load<ObjectList>(path) != nullptr;
        else if (under("Data/BackgroundDecor/")) loaded = Resources::Load<BackgroundObjects>(path) != nullptr;
        else if (under("Data/SpecialBackgrounds/")) loaded = Resources::Load<SpecialBackground>(path) != nullptr;
        else if (under("Data/Swappers/")) loaded = Resources::Load<EnvironmentSwapper>(path) != nullptr;
        else if (path == Floor::kSwapperPath) loaded = Resources::Load<FloorSwapper>(path) != nullptr;
        else if (under("Data/UI/")) loaded = Resources::Load<engine::TextAsset>(path) != nullptr;  // style pages
        else if (under("Data/Base/")) loaded = Resources::Load<engine::TextAsset>(path) != nullptr;  // the rooms' page
        else if (path == "Data/Texts") loaded = Resources::Load<engine::TextAsset>(path) != nullptr;  // built-in texts
        else if (under("Data/Physics/")) loaded = engine::Physics::LoadSettings(path);
        // The characters' looks: enemy pages by category, and the hostages' page.
        else if (under("Data/Enemies/") || under("Data/Hostages/")) loaded = Resources::Load<EnemyVariations>(path) != nullptr;
        // A sprite's slice border sits beside it ("Name.png.json") and is read with the sprite.
        else if (path.ends_with(".png")) loaded = Resources::Load<engine::Texture>(path.substr(0, path.size() - 4)) != nullptr;
        else if (under("Data/")) return false;
        else if (under("Animators/")) loaded = Resources::Load<engine::AnimatorController>(path) != nullptr;
        // Designed levels sit in sub-folders of "Levels/"; the secret-mission lists of them at its top.
        else if (under("Levels/") && path.find('/', 7) != std::string::npos)
            loaded = Resources::Load<LevelPatterns>(path) != nullptr;
        else if (under("Levels/")) loaded = Resources::Load<LevelsList>(path) != nullptr;
        else loaded = Resources::Load<engine::Template>(path) != nullptr;  // prefabs, scenes, enemies, ...
        // True says only that a type was known for the path; whether the asset loaded is in
        // `loaded`, so the caller can tell a missing rule from a broken file.
        return true;
    }

    // A delivered remote configuration, read as the SDK reads the file of --remote-config.
    static engine::SdkRemoteConfig DeliveredSettings(const std::string& path) {
        // The loader takes a file on disk rather than a resource path, so the root and the
        // extension that the sweep stripped are put back.
        return engine::SdkRemoteConfig::Load(fs::path(SLOWMO_ASSET_DIR) / (path + ".json"), 0);
    }

    // The shipped catalogue, started as the game scene starts it.
    GameResources& StartCatalogue() {
        // Instantiating the prefab is what starts the catalogue: its maps, lists and Instance()
        // are read straight afterwards, with no engine step in between.
        auto catalogue = Resources::Load<engine::Template>("Prefabs/GameResources");
        EXPECT_TRUE(catalogue);
        engine::GameObject* object = engine::Instantiate(catalogue);
        EXPECT_TRUE(object);
        return *object->GetComponent<GameResources>();
    }

    // Settings point the engine at the shipped assets, which is why resource paths in these tests
    // are written relative to that folder.
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
};

TEST_F(AssetsTest, EveryAssetLoadsWithItsReferences) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SLOWMO_ASSET_DIR)) {
        // Only JSON files are visited, so a picture is reached here through its sidecar and not by
        // its own file.
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // "Prefabs/Guns/A.json" becomes "Prefabs/Guns/A". The generic form keeps forward slashes
        // on Windows too, which the prefix tests in LoadByFolder rely on.
        std::string path = fs::relative(entry.path(), SLOWMO_ASSET_DIR).replace_extension().generic_string();
        SCOPED_TRACE(path);
        // A new capture for each file, opened before the load, so a message is charged to the
        // asset that caused it.
        engine::LogCapture log;
        bool loaded = false;
        // An unknown folder ends the sweep at once, while a broken asset is only recorded and the
        // remaining files are still tried.
        ASSERT_TRUE(LoadByFolder(path, loaded)) << "no data type is known for this folder; add it to LoadByFolder";
        EXPECT_TRUE(loaded) << log.Text();
        // A non-null result is not enough: an asset that loads but logs a warning on the way fails
        // as well.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Text();
        ++count;
    }
    // Without this an empty or wrong folder would pass, because the loop would have nothing to
    // check.
    EXPECT_GT(count, 0) << "no assets under " << SLOWMO_ASSET_DIR;
}

// Works in both directions: walking the pages checks what each listed gun refers to, and walking
// the enum afterwards finds guns that no page lists.
TEST_F(AssetsTest, WeaponPagesHoldEveryGunOnceWithModelsThatExist) {
    GameResources& catalogue = StartCatalogue();
    // Pairs each page with the one category its guns may have; the key serves only to name the
    // page in failure messages.
    const std::map<std::string, std::pair<std::shared_ptr<WeaponsData>, WeaponCategory>> pages = {
        {"pistols", {catalogue.pistols, WeaponCategory::Pistols}},
        {"smgs", {catalogue.smgs, WeaponCategory::SMG}},
        {"super", {catalogue.super, WeaponCategory::SUPER}},
        {"automatics", {catalogue.automatics, WeaponCategory::Automatic}},
        {"ultimate", {catalogue.ultimate, WeaponCategory::ULTIMATE}},
        {"baseWpns", {catalogue.baseWpns, WeaponCategory::BASE}},
        {"vip", {catalogue.vip, WeaponCategory::VIP}},
        {"bundle", {catalogue.bundle, WeaponCategory::BUNDLE}},
    };
    std::map<WeaponType, int> listed;
    for (const auto& [field, page] : pages) {
        ASSERT_TRUE(page.first) << "the catalogue's page " << field << " is not set";
        for (const WeaponsData::WeaponData& gun : page.first->list) {
            SCOPED_TRACE(field + ": " + gun.name);
            // Counted across all pages, so a gun repeated on one page and a gun shared by two
            // pages both end up at 2.
            ++listed[gun.type];
            EXPECT_EQ(gun.category, page.second) << "a page holds one category";
            EXPECT_FALSE(gun.name.empty());
            EXPECT_GT(gun.damage, 0);
            EXPECT_GT(gun.magazineSize, 0);
            EXPECT_GT(gun.bulletsPerShot, 0);
            EXPECT_GT(gun.delayBetweenShot, 0);
            EXPECT_TRUE(Resources::Exists<engine::Template>("Prefabs/Guns/" + gun.resourceRightName));
            if (!gun.indicator.empty()) {
                EXPECT_TRUE(Resources::Exists<engine::Template>(gun.indicator)) << gun.indicator;
            }
            // The prefab is instantiated because a file that exists may still lack a Gun or have
            // no barrels. When no model comes back this block is skipped, and the existence check
            // above has already looked for the file.
            if (engine::GameObject* model = engine::Instantiate(Weapons::GetPrefab(gun))) {
                const Gun* fires = model->GetComponent<Gun>();
                EXPECT_TRUE(fires && !fires->barrels.empty()) << "the model fires from a barrel";
                engine::Destroy(model);
            }
            // An empty left name is allowed and means there is no second model to look for; the
            // same goes for an empty indicator or skin path.
            if (!gun.resourceLeftName.empty()) {
                EXPECT_TRUE(Resources::Exists<engine::Template>("Prefabs/Guns/" + gun.resourceLeftName));
            }
            if (!gun.skinPath.empty()) {
                const std::shared_ptr<WeaponSkin> skins = Weapons::GetSkin(gun);
                // Ends the test here because the loop below reads through the pointer.
                ASSERT_TRUE(skins) << "its skin set " << gun.skinPath;
                for (const Skin& skin : skins->skins) {
                    // A skin may leave its texture empty; only a named one has to exist.
                    if (!skin._texture.empty()) {
                        EXPECT_TRUE(Resources::Exists<engine::Texture>(skin._texture));
                    }
                }
            }
        }
    }
    // Indexing the map with a type that no page listed creates a zero, so a forgotten gun fails
    // here like a duplicate does.
    for (WeaponType type : EnumValues(WeaponType{})) {
        if (type == WeaponType::Invalid) continue;
        EXPECT_EQ(listed[type], 1) << "gun type " << int(type) << " must be on exactly one page";
    }
    // The loop skips Invalid, so this separate check makes sure no page entry carries it.
    EXPECT_EQ(listed[WeaponType::Invalid], 0);
}

// Uses the same count as for the guns, over four pages, but without an exempt value: each declared
// outfit must appear, the default one included.
TEST_F(AssetsTest, OutfitPagesHoldEveryOutfitOnce) {
    GameResources& catalogue = StartCatalogue();
    std::map<Unlocks::Outfit, int> listed;
    for (const auto& page : {catalogue.outfitsPageClassic, catalogue.outfitsPageUltimate, catalogue.outfitsPageBase,
                             catalogue.bundlePage}) {
        ASSERT_TRUE(page);
        for (const PlayerVariations::PlayerVariant& variant : page->variants) {
            ++listed[variant.type];
            // The mesh field must name one of the engine's built-in primitives, so it is looked up
            // by name and not as an asset file.
            EXPECT_TRUE(engine::Mesh::PrimitiveNamed(variant.mesh)) << variant.name << ": " << variant.mesh;
            // The lists and prizes draw a picture, never a bare colour square.
            EXPECT_TRUE(engine::Resources::Load<engine::Texture>(variant.ListSprite()))
                << variant.name << ": no picture " << variant.ListSprite();
        }
    }
    for (Unlocks::Outfit outfit : EnumValues(Unlocks::Outfit{}))
        EXPECT_EQ(listed[outfit], 1) << "outfit " << int(outfit) << " must be on exactly one page";
    EXPECT_TRUE(catalogue.unlockableOutfitMap.contains(Unlocks::Outfit::Default)) << "the classic page holds Default";
}

// Compares two sets of names, the fields the type declares and the keys the file holds, so a field
// without an entry fails and so does a key without a field.
TEST_F(AssetsTest, SoundCatalogueNamesEverySound) {
    std::set<std::string> fields;
    // Collects field names and ignores the sounds themselves. It holds a pointer to the set, so
    // even a copy of the visitor would write to the same place.
    struct Names {
        std::set<std::string>* out;
        void operator()(const char* name, const std::shared_ptr<SoundEffect>&) { out->insert(name); }
    } names{&fields};
    // A default-constructed object is enough, since only the names of its fields are wanted.
    Sounds().VisitFields(names);
    std::ifstream in(fs::path(SLOWMO_ASSET_DIR) / "Data/Sounds.json");
    // Parsed straight from disk and not loaded as Sounds, because the keys as written are what is
    // being compared.
    const engine::Json json = engine::Json::parse(in);
    std::set<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.insert(key);
    EXPECT_EQ(keys, fields);
}

TEST_F(AssetsTest, CatalogueStartsCleanlyFromTheShippedAssets) {
    // Opened before the catalogue starts, or the messages of its startup would be missed.
    engine::LogCapture log;
    GameResources& catalogue = StartCatalogue();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Text();
    EXPECT_EQ(GameResources::Instance(), &catalogue);
    // One less than the enum because Invalid has no weapon entry; outfits have no such value, so
    // their map must match the full count.
    EXPECT_EQ(catalogue.weaponsMap.size(), EnumValues(WeaponType{}).size() - 1);
    EXPECT_EQ(catalogue.outfitMap.size(), EnumValues(Unlocks::Outfit{}).size());
    // Only the part before the first slash is used: "empty/" gives "empty". Without a slash, find
    // returns npos and substr keeps the whole name.
    for (std::string_view folder : GameResources::folders)
        EXPECT_FALSE(Resources::LoadAll<engine::Template>("Prefabs/Patterns/Default/" +
                                                          std::string(folder.substr(0, folder.find('/'))))
                         .empty())
            << "the default pattern folder " << folder << " is empty";
    // The struct refers to the catalogue's own vectors instead of copying them. The folder text
    // has to end in a slash, as the pattern name is appended to it directly.
    const struct {
        const std::vector<std::string>& names;
        const char* folder;
    } lists[] = {{catalogue.starts, "Start/"}, {catalogue.finishes, "Finish/"}, {catalogue.empty, "Default/empty/"}};
    for (const auto& list : lists) {
        EXPECT_FALSE(list.names.empty()) << list.folder;
        for (const std::string& name : list.names)
            EXPECT_TRUE(Resources::Exists<engine::Template>("Prefabs/Patterns/" + std::string(list.folder) + name)) << name;
    }
    // The two lists are held to different rules: names from the false list must resolve without a
    // "Fallback" message, whereas those from the true list must return a pattern.
    for (const std::string& name : catalogue.GetCollectables(false)) {
        engine::LogCapture lookup;
        catalogue.GetPattern(name);
        EXPECT_FALSE(lookup.Contains("Fallback")) << name;
    }
    for (const std::string& name : catalogue.GetCollectables(true)) EXPECT_TRUE(catalogue.GetPattern(name)) << name;
    EXPECT_TRUE(catalogue.sounds);
    EXPECT_FALSE(catalogue.stoneColors.empty());
}

// Every pattern template is a path piece the hero can run and the player can see: a set whose
// children are all segments, each with a spline of whole curves starting at its own origin (the
// set lays segments end to end from there), over at least one floor with a material that exists.
TEST_F(AssetsTest, EveryPatternIsASetOfSegmentsOverFloors) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SLOWMO_ASSET_DIR) / "Prefabs/Patterns")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string path = fs::relative(entry.path(), SLOWMO_ASSET_DIR).replace_extension().generic_string();
        SCOPED_TRACE(path);
        const auto pattern = Resources::Load<engine::Template>(path);
        ASSERT_TRUE(pattern);
        // The checks read the template's prototype directly, so nothing is placed in the scene and
        // the values are those stored in the file.
        const engine::GameObject& root = pattern->Prototype();
        EXPECT_EQ(root.Name(), entry.path().stem().string()) << "a pattern's set is named after the pattern";
        EXPECT_TRUE(root.GetComponent<PathSegmentSet>());
        const engine::Transform& set = root.GetTransform();
        // A set without children would slip through the loop below unchecked, so at least one
        // segment is required first.
        ASSERT_GE(set.ChildCount(), 1);
        for (int i = 0; i < set.ChildCount(); ++i) {
            const engine::GameObject& child = set.GetChild(i)->GetGameObject();
            SCOPED_TRACE(child.Name());
            EXPECT_TRUE(child.GetComponent<PathSegment>());
            const BezierSpline* spline = child.GetComponent<BezierSpline>();
            ASSERT_TRUE(spline);
            // Comes first because the sizes are unsigned: subtracting one from an empty list would
            // wrap to a huge number.
            ASSERT_GE(spline->points.size(), 4u);
            // Neighbouring cubic curves share an end point, so n curves need 3n + 1 points: 4 for
            // one, 7 for two. Six points leave a remainder of 2 and fail.
            EXPECT_EQ((spline->points.size() - 1) % 3, 0u);
            // One mode for each joint between curves plus the two ends, so 7 points make 2 curves
            // and need 3 modes.
            EXPECT_EQ(spline->modes.size(), std::size_t(spline->CurveCount() + 1));
            EXPECT_EQ(spline->points.front(), engine::Vector3(0, 0, 0));
        }
        EXPECT_FALSE(root.GetComponentsInChildren<Floor>(true).empty());
        // Covers the renderers of the whole pattern and not just its floors; a material is named
        // by path, so a wrong name shows up only when it is looked up.
        for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            EXPECT_TRUE(Resources::Exists<engine::Material>(renderer->material)) << renderer->material;
        }
        ++count;
    }
    EXPECT_GT(count, 0);
}

// Placed and snapped, every pattern's segments start and end on the top face of one of its floors:
// the hero runs over ground and jumps land on it. Checked in each floor's own space, so tilted
// ramps count by their tilted top.
TEST_F(AssetsTest, EveryPatternsPathStartsAndEndsOnItsFloors) {
    // In a floor's own space the top face is y = 0, with x running from 0 to 1 and z from -0.5 to
    // 0.5. The small slack on x admits end points that rounding puts just past an edge.
    auto onFloor = [](const std::vector<Floor*>& floors, const engine::Vector3& point) {
        for (const Floor* floor : floors) {
            const engine::Transform& t = floor->GetTransform();
            const engine::Vector3 local = t.InverseTransformPoint(point);
            // Local height is scaled back before it meets the limit: 0.02 on a floor of y scale 2
            // is 0.04 and passes, on one of scale 3 it is 0.06 and fails. The absolute value
            // treats points above and below the face alike.
            const float height = std::abs(local.y) * t.LossyScale().y;  // world units off the top face
            if (local.x >= -1e-3f && local.x <= 1 + 1e-3f && std::abs(local.z) <= 0.5f && height < 0.05f) return true;
        }
        return false;
    };
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SLOWMO_ASSET_DIR) / "Prefabs/Patterns")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string path = fs::relative(entry.path(), SLOWMO_ASSET_DIR).replace_extension().generic_string();
        SCOPED_TRACE(path);
        engine::GameObject* placed = engine::Instantiate(Resources::Load<engine::Template>(path));
        ASSERT_TRUE(placed);
        PathSegmentSet* set = placed->GetComponent<PathSegmentSet>();
        ASSERT_TRUE(set);
        // Must run before any point is read, because snapping moves the segments to their final
        // places.
        set->Snap();
        // Floors are gathered from the whole pattern, so a segment may end on a neighbour's floor.
        // Only the two ends of a segment are tested, which leaves room for a gap in the middle of
        // a jump.
        const std::vector<Floor*> floors = placed->GetComponentsInChildren<Floor>();
        for (PathSegment* segment : placed->GetComponentsInChildren<PathSegment>()) {
            segment->Init();
            SCOPED_TRACE(segment->GetGameObject().Name());
            EXPECT_TRUE(onFloor(floors, segment->FirstPoint())) << "the start has no floor under it";
            EXPECT_TRUE(onFloor(floors, segment->LastPoint())) << "the end has no floor under it";
        }
    }
}

// The pool and the new patterns of the delivered settings, and the checkpoints random levels put
// between them, are all shipped templates: none falls back to the empty pattern.
TEST_F(AssetsTest, DeliveredPatternPoolResolvesWithoutFallback) {
    const engine::SdkRemoteConfig delivered = DeliveredSettings("Data/Remote/game_settings");
    Config config;
    // The raw settings go through the same reader and Config loading that give the pool its typed
    // form, so a record that does not parse shows up in the two checks below.
    config.LoadFrom(VorlixKitGameConfig::Read(delivered.gameSettings));
    // Both conditions stop the test: an empty pool would leave the lookups with little to prove,
    // and the new patterns are dereferenced right after.
    ASSERT_FALSE(config.randomizerPatterns.empty());
    ASSERT_TRUE(config.newPatterns.has_value()) << "the delivered new-pattern record parses";
    // Pool and new patterns are joined into one list, since the lookups below ask the same of
    // both.
    std::vector<std::string> names(config.randomizerPatterns.begin(), config.randomizerPatterns.end());
    names.insert(names.end(), config.newPatterns->patterns.begin(), config.newPatterns->patterns.end());
    for (const auto& pattern : config.newPatterns->patterns)
        EXPECT_FALSE(config.randomizerPatterns.Contains(pattern)) << pattern << " is new, not in the pool";

    GameResources& catalogue = StartCatalogue();
    for (const std::string& name : names) {
        // The log is needed besides the pointer: a fallback also returns a pattern, so a non-null
        // result alone cannot show that the name was found.
        engine::LogCapture lookup;
        EXPECT_TRUE(catalogue.GetPattern(name)) << name;
        EXPECT_FALSE(lookup.Contains("Fallback")) << name;
    }
    // Checkpoint sets come from their folder and not from the delivered names, so they are checked
    // apart, by name prefix and by holding exactly one checkpoint component.
    for (const auto& checkpoint : catalogue.GetListInFolder("Default/checkpoint")) {
        EXPECT_NE(checkpoint->Prototype().Name().find("p_checkpoint_"), std::string::npos);
        EXPECT_EQ(checkpoint->Prototype().GetComponentsInChildren<CheckPointMod>(true).size(), 1u)
            << checkpoint->Path() << ": one checkpoint per set";
    }
}

}  // namespace

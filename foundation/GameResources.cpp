/*
 * Builds and serves the game's catalogue of level patterns, weapons, outfits and outfit addons,
 * and owns the unlock and Christmas records. Awake does the work in order: it claims the single
 * instance, fills the lookup maps, loads and saves the owned records, then picks a quality level
 * from the measured loading time. The getters afterwards read those maps or ask the engine's
 * resources, several of them filling caches or falling back to a default when a name or type is
 * unknown. Weapon and outfit maps point into the asset pages instead of copying them.
 */
#include "foundation/GameResources.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "foundation/LoadingController.h"
#include "foundation/PersistentSingleton.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"

namespace {

using TemplatePtr = GameResources::TemplatePtr;

// The template at `path`, or null without an error when there is none.
TemplatePtr TryTemplate(const std::string& path) {
    // Asking first lets GetPattern probe several folders without treating each miss as an error.
    if (!engine::Resources::Exists<engine::Template>(path)) return nullptr;
    return engine::Resources::Load<engine::Template>(path);
}

// The last element of a resource path: a template's name.
std::string_view NameOf(const engine::Template& t) {
    // The result is a view into the template's path, so callers copy it to keep it.
    // "Prefabs/Patterns/x" gives "x", and a path without a slash is returned whole.
    std::string_view path = t.Path();
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A folder's resource path: the engine refuses a trailing '/', the game's folder names carry one.
std::string Folder(std::string_view base, std::string_view folder) {
    std::string path = std::string(base) + std::string(folder);
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

std::string_view Trim(std::string_view s) {
    // A text of nothing but whitespace gives an empty view, which GetCollectables skips.
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void GameResources::Awake() {
    // A later duplicate stops here, before it can build tables or touch the stored records.
    if (!KeepFirstInstance(*this, instance_)) return;
    unlocks = Unlocks();
    BuildTables();
    Load();
    Save();
    // Time spent in the background is taken off so that it does not count as slow loading.
    SetupQualitySettings(engine::Time::RealtimeSinceStartup() - LoadingController::timeInBackground);
}

void GameResources::OnDestroy() {
    // Only the registered instance clears the pointer; destroying a duplicate leaves the first one
    // in place.
    if (instance_.Get() == this) instance_ = {};
}

void GameResources::BuildTables() {
    for (std::string_view folder : folders) {
        for (const TemplatePtr& pattern :
             engine::Resources::LoadAll<engine::Template>(Folder("Prefabs/Patterns/Default/", folder)))
            patternMapByName[std::string(NameOf(*pattern))] = pattern;  // a later one replaces
    }
    // Returns at once if the configuration has already been loaded, for example by the loading
    // screen's worker.
    Config::Load();
    // This points at the shared configuration and not at a copy, so Config::Reset empties the set
    // seen through it as well.
    randomizerPatterns = &Var::heavyConfig.randomizerPatterns;

    // The page order matters: when two pages list the same gun type, the one added first keeps it.
    AddWeapons(pistols, "pistols");
    AddWeapons(smgs, "smgs");
    AddWeapons(automatics, "automatics");
    AddWeapons(super, "super");
    AddWeapons(ultimate, "ultimate");
    AddWeapons(baseWpns, "baseWpns");
    AddWeapons(bundle, "bundle");
    AddWeapons(vip, "vip");

    AddOutfits(outfitsPageClassic, true);
    AddOutfits(outfitsPageUltimate, false);
    AddOutfits(outfitsPageBase, false);
    AddOutfits(bundlePage, false);
    // GetOutfit falls back to this entry for any unknown outfit, and returns null when it is
    // absent too.
    if (!outfitMap.contains(Unlocks::Outfit::Default))
        engine::Log::Error("GameResources: the classic outfit page has no Default outfit (0); outfits fall back to none");

    for (const std::shared_ptr<OutfitAddons>& addons : engine::Resources::LoadAll<OutfitAddons>("Data/Addons"))
        addonsMap[addons->outfit] = addons;
}

void GameResources::AddWeapons(const std::shared_ptr<WeaponsData>& page, std::string_view field) {
    if (!page) {
        engine::Log::Error("missing weapons data: the catalogue's page '", field, "' is not set");
        return;
    }
    weaponsDatas.push_back(page);
    for (const WeaponsData::WeaponData& entry : page->list) {
        if (weaponsMap.contains(entry.type)) {
            // An asset error (the asset test catches it in the shipped pages): the first entry stays.
            engine::Log::Error("GameResources: gun type ", int(entry.type), " ('", entry.name, "' on page '", field,
                               "') is already catalogued as '", weaponsMap[entry.type]->name, "'; this entry is skipped");
            continue;
        }
        // The map keeps the address of the entry inside the page's list, so that list must not be
        // resized or freed while the catalogue is in use. The category list grows only for
        // accepted entries, so a skipped duplicate is not listed twice.
        weaponsMap[entry.type] = &entry;
        weaponsCategoryMap[entry.category].push_back(entry.type);
    }
}

void GameResources::AddOutfits(const std::shared_ptr<PlayerVariations>& page, bool unlockable) {
    if (!page) {
        engine::Log::Error("GameResources: an outfit page (", unlockable ? "classic" : "ultimate, base or bundle",
                           ") is not set");
        return;
    }
    for (const PlayerVariations::PlayerVariant& variant : page->variants) {
        // Unlike guns, a later variant of the same type replaces the earlier one. The unlockable
        // map is filled from the classic page alone, so it still points to the classic variant
        // when another page replaces that type in outfitMap.
        outfitMap[variant.type] = &variant;
        if (unlockable) unlockableOutfitMap[variant.type] = &variant;
    }
}

// Searches from cheap to costly: the two maps first, then the pattern root, the boss folder and
// four more folders. The first match wins, so a name present in several places resolves to the
// earliest.
TemplatePtr GameResources::GetPattern(std::string_view name) {
    if (auto it = patternMapByName.find(name); it != patternMapByName.end()) return it->second;
    if (auto it = bossesByName.find(name); it != bossesByName.end()) return it->second;
    const std::string n(name);
    if (TemplatePtr t = TryTemplate("Prefabs/Patterns/" + n)) return t;
    if (TemplatePtr t = TryTemplate("Prefabs/Patterns/Default/boss/" + n)) {
        // Boss patterns are remembered for the next call; matches from the other probed folders
        // are looked up through the resources again.
        bossesByName[n] = t;
        return t;
    }
    for (const char* folder : {"random/", "empty/", "secret_mission/", "collectables/"})
        if (TemplatePtr t = TryTemplate("Prefabs/Patterns/Default/" + std::string(folder) + n)) return t;
    engine::Log::Error("Fallback: object not found ", name);
    // An unknown name is logged and answered with the empty pattern.
    return engine::Resources::Load<engine::Template>(kEmptyPattern);
}

std::string GameResources::GetRandomInFolder(std::string_view folder) {
    const std::vector<TemplatePtr> list = GetListInFolder(folder);
    if (list.empty()) {
        engine::Log::Error("Missing no objects in folder:", folder);
        // Callers get a pattern name even for an empty folder.
        return "p_empty_1";
    }
    // The draw excludes its upper end, so the index stays inside the list.
    return std::string(NameOf(*list[std::size_t(engine::Random::Range(0, int(list.size())))]));
}

std::vector<TemplatePtr> GameResources::GetListInFolder(std::string_view folder) {
    return engine::Resources::LoadAll<engine::Template>(Folder("Prefabs/Patterns/", folder));
}

const Config::PatternSet& GameResources::GetCollectables(bool puzzle) {
    Config::PatternSet& set = puzzle ? puzzlePatterns : bonusPatterns;
    // The list is parsed on first use and then reused. If it yields no names the set stays empty
    // and the next call parses again.
    if (!set.empty()) return set;
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    std::string_view list = puzzle ? remote.collectable_puzzle_patterns : remote.collectable_bonus_patterns;
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view piece = Trim(list.substr(0, comma));
        if (!piece.empty()) set.Add(GetCollectable(piece));
        // The last piece has no comma, and leaving here is essential: npos + 1 wraps to 0, so
        // remove_prefix would remove nothing and the loop would never end. For "a, ,b" the pieces
        // a and b are kept and the blank one is dropped.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return set;
}

TemplatePtr GameResources::GetBullet(std::string_view name) {
    // Projectiles are cached by name, while GetHostage and GetEnemy ask the resources on every
    // call.
    if (auto it = objectMapByName.find(name); it != objectMapByName.end()) return it->second;
    TemplatePtr t = engine::Resources::Load<engine::Template>("Prefabs/Projectiles/" + std::string(name));
    objectMapByName.emplace(std::string(name), t);  // a missing one is remembered as missing
    return t;
}

TemplatePtr GameResources::GetHostage(std::string_view name) {
    return engine::Resources::Load<engine::Template>("Prefabs/" + std::string(name));
}

TemplatePtr GameResources::GetEnemy(std::string_view name) {
    return engine::Resources::Load<engine::Template>("Enemies/" + std::string(name));
}

const PlayerVariations::PlayerVariant* GameResources::GetOutfit(Unlocks::Outfit outfit) const {
    if (auto it = outfitMap.find(outfit); it != outfitMap.end()) return it->second;
    if (auto it = outfitMap.find(Unlocks::Outfit::Default); it != outfitMap.end()) return it->second;
    engine::Log::Error("GameResources: outfit ", int(outfit), " is not catalogued and there is no Default outfit");
    return nullptr;
}

// Null means the type is not catalogued; callers must check for it.
const WeaponsData::WeaponData* GameResources::GetWeaponData(WeaponType type) const {
    auto it = weaponsMap.find(type);
    return it == weaponsMap.end() ? nullptr : it->second;
}

const WeaponsData::WeaponData& GameResources::GetCurrentWeaponData() const {
    const WeaponType selected = Var::GetCurrentWeapon();
    if (const WeaponsData::WeaponData* entry = GetWeaponData(selected)) return *entry;
    engine::Log::Error("GameResources: the selected gun ", int(selected), " is not catalogued; using the pistol");
    if (const WeaponsData::WeaponData* pistol = GetWeaponData(WeaponType::Pistol)) return *pistol;
    // The method returns a reference and so cannot report a missing entry; without even a pistol
    // it has to throw.
    throw std::logic_error("GameResources: the weapon catalogue has no pistol (1)");
}

bool GameResources::HaveWeaponOfCategory(WeaponCategory category) const {
    auto it = weaponsCategoryMap.find(category);
    // A category without catalogued guns counts as not owned.
    if (it == weaponsCategoryMap.end()) return false;
    return std::ranges::any_of(it->second, [this](WeaponType type) { return unlocks.IsUnlocked(type); });
}

// Both records are replaced by what the store holds, so unsaved changes to them are lost.
void GameResources::Load() {
    unlocks.Load(Var::LoadOwnedRecord<Unlocks>(Var::unlocks));
    christmas.Load(Var::LoadOwnedRecord<ChristmasEvent>(Var::christmas_event));
}

void GameResources::Save() const {
    unlocks.Save();
    christmas.Save();
}

void GameResources::DebugTime(std::string_view label, double seconds) {
    if (DEBUG_TIME) engine::Log::Info("[PROFILE] ", label, ": ", seconds);
}

// Returns -1 to leave the quality alone, otherwise a level from 0 to levelCount - 1. It uses only
// its arguments, so it can be tried without a device.
int GameResources::ChooseQualityLevel(const VorlixKitGameConfig& remote, const engine::Device::Facts& device,
                                      double loadingSeconds, int levelCount) {
    if (remote.dynamic_quality != 1 || levelCount <= 0) return -1;
    // Both memory limits must be met: 4096 MB of system memory with 512 MB of graphics memory
    // still gives level 0.
    int level = device.systemMemoryMB >= 2048 && device.graphicsMemoryMB >= 768 ? 1 : 0;
    if (remote.performance_modify_quality_by_load_time_enabled == 1 && loadingSeconds > remote.performance_good_load_time)
        level -= 1;
    // A slow load on a level 0 device would give -1, which the caller reads as "do not change";
    // the clamp turns it back into 0. It also lowers level 1 to 0 when only one level exists.
    return std::clamp(level, 0, levelCount - 1);
}

void GameResources::SetupQualitySettings(double loadingSeconds) {
    const int level = ChooseQualityLevel(VorlixKit::gameConfig(), engine::Device::Get(), loadingSeconds,
                                         int(engine::Device::QualityNames().size()));
    if (level < 0) return;
    engine::Log::Debug("Setting quality level: ", level);
    engine::Device::SetQualityLevel(level);
}

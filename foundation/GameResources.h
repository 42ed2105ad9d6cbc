#pragma once
// The persistent catalogue of the game: one object, made on the first load of the game scene and
// kept across its reloads (a later copy destroys itself). At Awake it builds the lookup tables of
// pattern templates, guns by type and by category, outfits and outfit add-ons, makes sure the
// heavy configuration is parsed, loads (and writes back) the collection and winter-event records,
// and picks the quality level. Afterwards the game asks it for templates by name, gun and outfit
// entries, the collectable pattern sets and the named sounds. Main thread only.
//
// The engine has no target frame rate or multi-touch switch: frames come at the program's pace
// and the one-finger input is the engine's only mode.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/OutfitAddons.h"
#include "foundation/records/PlayerVariations.h"
#include "foundation/records/Unlocks.h"
#include "foundation/records/WeaponTypes.h"
#include "foundation/records/WeaponsData.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/platform/Device.h"
#include "foundation/Config.h"
#include "foundation/Sounds.h"
#include "foundation/records/ChristmasEvent.h"

struct VorlixKitGameConfig;

class GameResources : public engine::Component {
public:
    using TemplatePtr = std::shared_ptr<engine::Template>;

    // The catalogue in charge; null before the game scene first loads.
    static GameResources* Instance() { return instance_.Get(); }
    // The default pattern sub-folders under "Prefabs/Patterns/Default/", in build order.
    static constexpr std::array<std::string_view, 5> folders{"boss_checkpoint/", "checkpoint/", "shop/",
                                                             "checkpoint_invisible/", "empty_sign"};
    static inline bool DEBUG_TIME = false;  // nothing turns it on
    static constexpr std::string_view kEmptyPattern = "Prefabs/Patterns/Default/empty/p_empty_1";

    // ---- set on the catalogue's template ----
    std::shared_ptr<WeaponsData> pistols, smgs, super, automatics, ultimate, baseWpns, vip, bundle;
    std::shared_ptr<PlayerVariations> outfitsPageClassic, outfitsPageUltimate, outfitsPageBase, bundlePage;
    std::vector<std::string> starts, finishes, empty;  // pattern names of level starts, finishes, empty pieces
    std::shared_ptr<Sounds> sounds;
    std::shared_ptr<engine::AudioMixer> mixer;  // the music muffle's exposed parameters
    std::vector<engine::Color> stoneColors;
    TemplatePtr infStone, christmasHat, firstGiftBox, secondGiftBox;
    ENGINE_FIELDS(pistols, smgs, super, automatics, ultimate, baseWpns, vip, bundle, outfitsPageClassic,
                  outfitsPageUltimate, outfitsPageBase, bundlePage, starts, finishes, empty, sounds, mixer, stoneColors,
                  infStone, christmasHat, firstGiftBox, secondGiftBox)

    // ---- built at Awake ----
    std::map<std::string, TemplatePtr, std::less<>> patternMapByName;
    const Config::PatternSet* randomizerPatterns = nullptr;  // Var::heavyConfig's general pool
    Config::PatternSet bonusPatterns, puzzlePatterns;        // built on first request
    std::map<std::string, TemplatePtr, std::less<>> bossesByName;    // cached on request
    std::map<std::string, TemplatePtr, std::less<>> objectMapByName;  // projectiles, cached (missing too)
    std::map<WeaponType, const WeaponsData::WeaponData*> weaponsMap;  // entries live in weaponsDatas
    std::map<WeaponCategory, std::vector<WeaponType>> weaponsCategoryMap;  // in page order
    std::vector<std::shared_ptr<WeaponsData>> weaponsDatas;                     // the pages present, in read order
    std::map<Unlocks::Outfit, const PlayerVariations::PlayerVariant*> outfitMap, unlockableOutfitMap;
    std::map<Unlocks::Outfit, std::shared_ptr<OutfitAddons>> addonsMap;
    Unlocks unlocks;
    ChristmasEvent christmas;

    void Awake() override;
    void OnDestroy() override;

    // The pattern template of that name: the default folders, the boss cache, "Prefabs/Patterns/",
    // then the boss (cached), random, empty, secret-mission and collectables folders under
    // "Prefabs/Patterns/Default/". Found nowhere: error "Fallback: object not found <name>" and
    // the empty pattern (null only when that is missing too).
    TemplatePtr GetPattern(std::string_view name);
    // A uniformly random template name under "Prefabs/Patterns/" + folder; "p_empty_1" (logged)
    // when the folder holds none.
    std::string GetRandomInFolder(std::string_view folder);
    std::vector<TemplatePtr> GetListInFolder(std::string_view folder);
    // The collectable pattern names of puzzle pickups or of bonus levels, read once from the
    // remote comma list (collectable_puzzle_patterns / collectable_bonus_patterns).
    const Config::PatternSet& GetCollectables(bool puzzle);
    static std::string GetCollectable(std::string_view postfix) { return "collectables_" + std::string(postfix); }
    TemplatePtr GetBullet(std::string_view name);  // "Prefabs/Projectiles/" + name, loaded once
    TemplatePtr GetHostage(std::string_view name);  // "Prefabs/" + name, at each call
    TemplatePtr GetEnemy(std::string_view name);    // "Enemies/" + name, at each call
    // The outfit's entry; an uncatalogued outfit gives the Default outfit's (null, logged, when
    // even that is missing).
    const PlayerVariations::PlayerVariant* GetOutfit(Unlocks::Outfit outfit) const;
    const PlayerVariations::PlayerVariant* GetOutfit(int outfit) const {
        return GetOutfit(static_cast<Unlocks::Outfit>(outfit));
    }
    // The selected gun's entry (Var::GetCurrentWeapon); an uncatalogued selection logs an error and
    // gives the pistol's. Throws std::logic_error when the catalogue has no pistol.
    const WeaponsData::WeaponData& GetCurrentWeaponData() const;
    const WeaponsData::WeaponData* GetWeaponData(WeaponType type) const;
    // Whether the collection owns any catalogued gun of the category.
    bool HaveWeaponOfCategory(WeaponCategory category) const;

    // The collection and winter-event records from the store (an unreadable one is kept aside and
    // starts fresh, Var::LoadOwnedRecord); Save writes both back at once.
    void Load();
    void Save() const;
    static void DebugTime(std::string_view label, double seconds);

    // The quality level for a device, or -1 to leave the level alone (remote dynamic_quality not 1):
    // 1 with at least 2048 MB of system and 768 MB of graphics memory, else 0; one lower when the
    // load-time rule is on and the loading took longer than remote performance_good_load_time;
    // kept within [0, levelCount - 1].
    static int ChooseQualityLevel(const VorlixKitGameConfig& remote, const engine::Device::Facts& device,
                                  double loadingSeconds, int levelCount);
    // Applies ChooseQualityLevel to this device, logging "Setting quality level: <level>".
    static void SetupQualitySettings(double loadingSeconds);

private:
    void BuildTables();
    void AddWeapons(const std::shared_ptr<WeaponsData>& page, std::string_view field);
    void AddOutfits(const std::shared_ptr<PlayerVariations>& page, bool unlockable);

    static inline engine::Ref<GameResources> instance_;
};

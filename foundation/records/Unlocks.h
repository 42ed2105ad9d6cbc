#pragma once
// The player's collection: owned outfits, owned guns, owned gun skins, the skin chosen for each
// gun and the collected power stones. One record lives for the run in the resource catalogue
// (GameResources::Instance()->unlocks), which loads it from "unlocks" at start-up and saves it back
// at once; every change goes through UnlockOutfit, UnlockGun, UnlockSkin and SetSelectedSkin.
// Nothing else writes it. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/records/WeaponTypes.h"
#include "engine/core/Event.h"
#include "engine/data/FieldList.h"
#include "foundation/SerializableDictionary.h"

class Unlocks {
public:
    enum class Outfit : std::int32_t {
        Default = 0,
        Mario = 1,
        PinkGirl = 2,
        Terminator = 3,
        Lara = 4,
        VioletHat = 5,
        Solder = 6,
        Rambo = 7,
        AFK = 8,
        CatHead = 9,
        CoolPunk = 10,
        UltraViolet = 11,
        Delivery = 12,
        Mandalorian = 13,
        Rorschach = 14,
        Ostrel = 15,
        zarnet16 = 16,
        zarnet17 = 17,
        zarnet18 = 18,
        zarnet19 = 19,
        zarnet20 = 20,
        zarnet21 = 21,
        zarnet22 = 22,
        zarnet23 = 23,
        ultimate_sub_zero = 24,
        ultimate_ghost_rider = 25,
        ultimate_dead_space = 26,
        Brawnel = 27,
        Starlord = 28,
        DeltaForce = 29,
        GoodBadUglyBlondie = 30,
        DieHard = 31,
        Spawn = 32,
        Grifter = 33,
        Cyclops = 34,
        Wolverine = 35,
        ultimate_geralt = 10003,
        ultimate_freeman = 10004,
        Base_GTA = 20000,
        Base_CHINA = 20001,
        Base_PUBG = 20002,
        Base_QUENBOLT = 20003,
        Base_BATMAN = 20004,
        Base_ROBIN = 20005,
        Base_RICK = 20006,
        Base_HARRY = 20007,
        Base_HALO = 20008,
        Base_GHOST = 20009,
        Bundle_Bumblebee = 30000,
        Bundle_WinterSoldier = 30001,
        Bundle_Deadpool = 30002,
        Bundle_Punisher = 30003,
        Bundle_Arrow = 30004,
        Bundle_Epic = 30005,
        Bundle_Christmas = 30006,
    };

    // The owned skin indices of one gun, in the order gained, never twice.
    struct SkinListWrap {
        static constexpr bool kValueRecord = true;
        std::vector<std::int32_t> list;
        ENGINE_FIELDS(list)
    };
    using SkinSelection = SerializableDictionary<WeaponType, std::int32_t>;
    using SkinDictionary = SerializableDictionary<WeaponType, SkinListWrap>;

    // Raised by UnlockOutfit / UnlockGun with saving, for an item newly owned (the statistics count them).
    static inline engine::Event<Outfit> OnOutfitUnlocked;
    static inline engine::Event<WeaponType> OnWeaponUnlocked;

    SkinSelection skinSelection;  // chosen skin per gun; a gun without an entry wears skin 0
    std::vector<Outfit> outfits;  // owned, in the order gained, never twice
    std::vector<WeaponType> guns;  // owned, in the order gained, never twice
    SkinDictionary skins;
    std::vector<std::int32_t> warlordStones;  // colour indices of the collected power stones
    ENGINE_FIELDS(skinSelection, outfits, guns, skins, warlordStones)

    // A new record: the Default outfit and the pistol, then the starting VIP guns, bundle outfits
    // and bundle guns (SetDefault).
    Unlocks();
    // Adds the starting items again, without saving or events.
    void SetDefault();

    // Merges a record read from the store: its outfits and guns go through UnlockOutfit / UnlockGun
    // without saving (stored duplicates fall away, the starting items stay owned); its skin maps
    // replace these; its stones replace these with repeats removed (first occurrence kept). No
    // event, no save: the catalogue saves right after.
    void Load(const Unlocks& data);
    // Writes the whole record under "unlocks".
    void Save() const;

    bool IsUnlocked(Outfit outfit) const;
    bool IsUnlocked(WeaponType gun) const;
    // An owned item changes nothing (no save, no event). A new one is appended; with `save`, then
    // the event, the analytics "item" event (owned count after adding) and the save, in that order.
    void UnlockOutfit(Outfit outfit, bool save);
    void UnlockGun(WeaponType gun, bool save);
    // Appends the index to the gun's skins when absent (creating its list); saves whenever `save`,
    // changed or not. No event.
    void UnlockSkin(WeaponType gun, int skinIndex, bool save);
    // The gun's owned skin indices; an empty list for a gun without skins.
    std::vector<std::int32_t> GetUnlocksSkins(WeaponType gun) const;
    bool IsSkinUnlocked(WeaponType gun, int skinIndex) const;
    // 0, the default look, for a gun never chosen.
    int GetSelectedSkin(WeaponType gun) const;
    // Adds or replaces the gun's entry and saves.
    void SetSelectedSkin(WeaponType gun, int skin);

    // Every id of a comma list of outfit ids is owned. The list is read by Utilities::Split, which
    // throws std::invalid_argument on an empty or non-numeric piece.
    bool IsAllOutfitsUnlocked(std::string_view unlocks) const;
    // Every outfit of the catalogue's unlockable (classic) outfits is owned; true without a catalogue.
    bool IsAllOutfitsUnlocked() const;
    // Every key of an outfit map is owned.
    template <class OutfitMap>
        requires requires(const OutfitMap& map) { map.begin()->first; }
    bool IsAllOutfitsUnlocked(const OutfitMap& map) const {
        for (const auto& entry : map)
            if (!IsUnlocked(entry.first)) return false;
        return true;
    }
    // Every gun of the catalogue is owned; with ignoreUltimatesAndVip, a missing gun of the
    // catalogue's ULTIMATE or VIP lists is passed over.
    bool IsAllWeaponsUnlocked(bool ignoreUltimatesAndVip) const;
    template <class GunMap> bool IsAllWeaponsUnlocked(bool ignoreUltimatesAndVip, const GunMap& map) const {
        for (const auto& entry : map)
            if (!IsUnlocked(entry.first) && !(ignoreUltimatesAndVip && IsUltimateOrVip(entry.first))) return false;
        return true;
    }
    // How many outfits of the catalogue's outfit map (all four pages) are not owned.
    int GetLockedOutfitCount() const;
    // Debug: every catalogued gun (and, through skinCount, each index of its skin set) and every
    // catalogued outfit, each new one raised and saved one by one. skinCount may be empty.
    void UnlockAll(const std::function<int(WeaponType)>& skinCount = {});

    int GetWeaponUnlocksCount() const { return int(guns.size()); }
    int GetOutfitUnlocksCount() const { return int(outfits.size()); }

private:
    // Listed in the catalogue's ULTIMATE or VIP category list.
    static bool IsUltimateOrVip(WeaponType gun);
};

// Every outfit, in declared order.
constexpr std::array<Unlocks::Outfit, 55> EnumValues(Unlocks::Outfit) {
    return {
        Unlocks::Outfit::Default,
        Unlocks::Outfit::Mario,
        Unlocks::Outfit::PinkGirl,
        Unlocks::Outfit::Terminator,
        Unlocks::Outfit::Lara,
        Unlocks::Outfit::VioletHat,
        Unlocks::Outfit::Solder,
        Unlocks::Outfit::Rambo,
        Unlocks::Outfit::AFK,
        Unlocks::Outfit::CatHead,
        Unlocks::Outfit::CoolPunk,
        Unlocks::Outfit::UltraViolet,
        Unlocks::Outfit::Delivery,
        Unlocks::Outfit::Mandalorian,
        Unlocks::Outfit::Rorschach,
        Unlocks::Outfit::Ostrel,
        Unlocks::Outfit::zarnet16,
        Unlocks::Outfit::zarnet17,
        Unlocks::Outfit::zarnet18,
        Unlocks::Outfit::zarnet19,
        Unlocks::Outfit::zarnet20,
        Unlocks::Outfit::zarnet21,
        Unlocks::Outfit::zarnet22,
        Unlocks::Outfit::zarnet23,
        Unlocks::Outfit::ultimate_sub_zero,
        Unlocks::Outfit::ultimate_ghost_rider,
        Unlocks::Outfit::ultimate_dead_space,
        Unlocks::Outfit::Brawnel,
        Unlocks::Outfit::Starlord,
        Unlocks::Outfit::DeltaForce,
        Unlocks::Outfit::GoodBadUglyBlondie,
        Unlocks::Outfit::DieHard,
        Unlocks::Outfit::Spawn,
        Unlocks::Outfit::Grifter,
        Unlocks::Outfit::Cyclops,
        Unlocks::Outfit::Wolverine,
        Unlocks::Outfit::ultimate_geralt,
        Unlocks::Outfit::ultimate_freeman,
        Unlocks::Outfit::Base_GTA,
        Unlocks::Outfit::Base_CHINA,
        Unlocks::Outfit::Base_PUBG,
        Unlocks::Outfit::Base_QUENBOLT,
        Unlocks::Outfit::Base_BATMAN,
        Unlocks::Outfit::Base_ROBIN,
        Unlocks::Outfit::Base_RICK,
        Unlocks::Outfit::Base_HARRY,
        Unlocks::Outfit::Base_HALO,
        Unlocks::Outfit::Base_GHOST,
        Unlocks::Outfit::Bundle_Bumblebee,
        Unlocks::Outfit::Bundle_WinterSoldier,
        Unlocks::Outfit::Bundle_Deadpool,
        Unlocks::Outfit::Bundle_Punisher,
        Unlocks::Outfit::Bundle_Arrow,
        Unlocks::Outfit::Bundle_Epic,
        Unlocks::Outfit::Bundle_Christmas,
    };
}

// The outfit's member name ("" for a value outside the list).
constexpr std::string_view EnumName(Unlocks::Outfit outfit) {
    switch (outfit) {
        case Unlocks::Outfit::Default: return "Default";
        case Unlocks::Outfit::Mario: return "Mario";
        case Unlocks::Outfit::PinkGirl: return "PinkGirl";
        case Unlocks::Outfit::Terminator: return "Terminator";
        case Unlocks::Outfit::Lara: return "Lara";
        case Unlocks::Outfit::VioletHat: return "VioletHat";
        case Unlocks::Outfit::Solder: return "Solder";
        case Unlocks::Outfit::Rambo: return "Rambo";
        case Unlocks::Outfit::AFK: return "AFK";
        case Unlocks::Outfit::CatHead: return "CatHead";
        case Unlocks::Outfit::CoolPunk: return "CoolPunk";
        case Unlocks::Outfit::UltraViolet: return "UltraViolet";
        case Unlocks::Outfit::Delivery: return "Delivery";
        case Unlocks::Outfit::Mandalorian: return "Mandalorian";
        case Unlocks::Outfit::Rorschach: return "Rorschach";
        case Unlocks::Outfit::Ostrel: return "Ostrel";
        case Unlocks::Outfit::zarnet16: return "zarnet16";
        case Unlocks::Outfit::zarnet17: return "zarnet17";
        case Unlocks::Outfit::zarnet18: return "zarnet18";
        case Unlocks::Outfit::zarnet19: return "zarnet19";
        case Unlocks::Outfit::zarnet20: return "zarnet20";
        case Unlocks::Outfit::zarnet21: return "zarnet21";
        case Unlocks::Outfit::zarnet22: return "zarnet22";
        case Unlocks::Outfit::zarnet23: return "zarnet23";
        case Unlocks::Outfit::ultimate_sub_zero: return "ultimate_sub_zero";
        case Unlocks::Outfit::ultimate_ghost_rider: return "ultimate_ghost_rider";
        case Unlocks::Outfit::ultimate_dead_space: return "ultimate_dead_space";
        case Unlocks::Outfit::Brawnel: return "Brawnel";
        case Unlocks::Outfit::Starlord: return "Starlord";
        case Unlocks::Outfit::DeltaForce: return "DeltaForce";
        case Unlocks::Outfit::GoodBadUglyBlondie: return "GoodBadUglyBlondie";
        case Unlocks::Outfit::DieHard: return "DieHard";
        case Unlocks::Outfit::Spawn: return "Spawn";
        case Unlocks::Outfit::Grifter: return "Grifter";
        case Unlocks::Outfit::Cyclops: return "Cyclops";
        case Unlocks::Outfit::Wolverine: return "Wolverine";
        case Unlocks::Outfit::ultimate_geralt: return "ultimate_geralt";
        case Unlocks::Outfit::ultimate_freeman: return "ultimate_freeman";
        case Unlocks::Outfit::Base_GTA: return "Base_GTA";
        case Unlocks::Outfit::Base_CHINA: return "Base_CHINA";
        case Unlocks::Outfit::Base_PUBG: return "Base_PUBG";
        case Unlocks::Outfit::Base_QUENBOLT: return "Base_QUENBOLT";
        case Unlocks::Outfit::Base_BATMAN: return "Base_BATMAN";
        case Unlocks::Outfit::Base_ROBIN: return "Base_ROBIN";
        case Unlocks::Outfit::Base_RICK: return "Base_RICK";
        case Unlocks::Outfit::Base_HARRY: return "Base_HARRY";
        case Unlocks::Outfit::Base_HALO: return "Base_HALO";
        case Unlocks::Outfit::Base_GHOST: return "Base_GHOST";
        case Unlocks::Outfit::Bundle_Bumblebee: return "Bundle_Bumblebee";
        case Unlocks::Outfit::Bundle_WinterSoldier: return "Bundle_WinterSoldier";
        case Unlocks::Outfit::Bundle_Deadpool: return "Bundle_Deadpool";
        case Unlocks::Outfit::Bundle_Punisher: return "Bundle_Punisher";
        case Unlocks::Outfit::Bundle_Arrow: return "Bundle_Arrow";
        case Unlocks::Outfit::Bundle_Epic: return "Bundle_Epic";
        case Unlocks::Outfit::Bundle_Christmas: return "Bundle_Christmas";
    }
    return "";
}

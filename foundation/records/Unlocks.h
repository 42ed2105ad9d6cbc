#pragma once
// Stand-in for the collection record, to be replaced by the collection's own code: the outfit ids,
// the stored record with its owned outfits, guns, skins and stones, and the load, merge and save
// the resource catalogue runs at start-up. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/records/WeaponTypes.h"
#include "engine/data/Fields.h"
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

    // The owned skin indices of one gun, in the order gained.
    struct SkinListWrap {
        static constexpr bool kValueRecord = true;
        std::vector<std::int32_t> list;
        ENGINE_FIELDS(list)
    };

    SerializableDictionary<WeaponType, std::int32_t> skinSelection;  // chosen skin per gun
    std::vector<Outfit> outfits;  // owned, in the order gained, never twice
    std::vector<WeaponType> guns;  // owned, in the order gained, never twice
    SerializableDictionary<WeaponType, SkinListWrap> skins;
    std::vector<std::int32_t> warlordStones;  // colour indices of the collected power stones
    ENGINE_FIELDS(skinSelection, outfits, guns, skins, warlordStones)

    // A new record: owns the default outfit, the pistol and the starting VIP and bundle items.
    Unlocks();

    // Merges a loaded record: its outfits and guns become owned (no events), its skin maps
    // replace these, its stones replace these with duplicates removed.
    void Load(const Unlocks& data);
    // Stores the whole record as JSON text under Var::unlocks.
    void Save() const;

    bool HasWeapon(WeaponType type) const;
    bool HasOutfit(Outfit outfit) const;
    // Skin 0, the default look, when none was chosen.
    int GetSelectedSkin(WeaponType type) const;

private:
    void AddGun(WeaponType type);
    void AddOutfit(Outfit outfit);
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

#include "foundation/records/Unlocks.h"

#include <algorithm>

#include "foundation/Var.h"

Unlocks::Unlocks() {
    AddOutfit(Outfit::Default);
    AddGun(WeaponType::Pistol);
    for (WeaponType gun : {WeaponType::vip_bfg, WeaponType::vip_bazooka, WeaponType::vip_minigun})
        AddGun(gun);
    for (Outfit outfit : {Outfit::Bundle_Bumblebee, Outfit::Bundle_WinterSoldier, Outfit::Bundle_Deadpool,
                          Outfit::Bundle_Punisher, Outfit::Bundle_Arrow, Outfit::Bundle_Epic})
        AddOutfit(outfit);
    for (WeaponType gun : {WeaponType::bundle_dp, WeaponType::bundle_arrow, WeaponType::bundle_bumblebee,
                              WeaponType::bundle_punisher, WeaponType::bundle_winter_soldier,
                              WeaponType::bundle_epic})
        AddGun(gun);
}

void Unlocks::Load(const Unlocks& data) {
    for (Outfit outfit : data.outfits) AddOutfit(outfit);
    for (WeaponType gun : data.guns) AddGun(gun);
    skinSelection = data.skinSelection;
    skins = data.skins;
    warlordStones.clear();
    for (std::int32_t stone : data.warlordStones)
        if (std::find(warlordStones.begin(), warlordStones.end(), stone) == warlordStones.end())
            warlordStones.push_back(stone);
}

void Unlocks::Save() const { Var::SaveData(*this, Var::unlocks); }

bool Unlocks::HasWeapon(WeaponType type) const { return std::find(guns.begin(), guns.end(), type) != guns.end(); }

bool Unlocks::HasOutfit(Outfit outfit) const {
    return std::find(outfits.begin(), outfits.end(), outfit) != outfits.end();
}

int Unlocks::GetSelectedSkin(WeaponType type) const {
    std::int32_t skin = 0;
    return skinSelection.TryGetValue(type, skin) ? skin : 0;
}

void Unlocks::AddGun(WeaponType type) {
    if (!HasWeapon(type)) guns.push_back(type);
}

void Unlocks::AddOutfit(Outfit outfit) {
    if (!HasOutfit(outfit)) outfits.push_back(outfit);
}

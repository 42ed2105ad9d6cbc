#include "base/collection/Unlocks.h"

#include <algorithm>

#include "foundation/Var.h"

Unlocks::Unlocks() {
    AddOutfit(Outfit::Default);
    AddGun(Weapons::Type::Pistol);
    for (Weapons::Type gun : {Weapons::Type::vip_bfg, Weapons::Type::vip_bazooka, Weapons::Type::vip_minigun})
        AddGun(gun);
    for (Outfit outfit : {Outfit::Bundle_Bumblebee, Outfit::Bundle_WinterSoldier, Outfit::Bundle_Deadpool,
                          Outfit::Bundle_Punisher, Outfit::Bundle_Arrow, Outfit::Bundle_Epic})
        AddOutfit(outfit);
    for (Weapons::Type gun : {Weapons::Type::bundle_dp, Weapons::Type::bundle_arrow, Weapons::Type::bundle_bumblebee,
                              Weapons::Type::bundle_punisher, Weapons::Type::bundle_winter_soldier,
                              Weapons::Type::bundle_epic})
        AddGun(gun);
}

void Unlocks::Load(const Unlocks& data) {
    for (Outfit outfit : data.outfits) AddOutfit(outfit);
    for (Weapons::Type gun : data.guns) AddGun(gun);
    skinSelection = data.skinSelection;
    skins = data.skins;
    warlordStones.clear();
    for (std::int32_t stone : data.warlordStones)
        if (std::find(warlordStones.begin(), warlordStones.end(), stone) == warlordStones.end())
            warlordStones.push_back(stone);
}

void Unlocks::Save() const { Var::SaveData(*this, Var::unlocks); }

bool Unlocks::HasWeapon(Weapons::Type type) const { return std::find(guns.begin(), guns.end(), type) != guns.end(); }

bool Unlocks::HasOutfit(Outfit outfit) const {
    return std::find(outfits.begin(), outfits.end(), outfit) != outfits.end();
}

int Unlocks::GetSelectedSkin(Weapons::Type type) const {
    std::int32_t skin = 0;
    return skinSelection.TryGetValue(type, skin) ? skin : 0;
}

void Unlocks::AddGun(Weapons::Type type) {
    if (!HasWeapon(type)) guns.push_back(type);
}

void Unlocks::AddOutfit(Outfit outfit) {
    if (!HasOutfit(outfit)) outfits.push_back(outfit);
}

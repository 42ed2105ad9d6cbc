/*
 * Keeps the owned outfits, guns and skins in memory and stores the whole record whenever a change
 * asks for saving. UnlockOutfit and UnlockGun ignore items already owned, so SetDefault and Load
 * can run over a filled record and only add to it. The completeness checks, the locked count and
 * UnlockAll compare against the catalogue in GameResources and return early when there is none.
 */
#include "foundation/records/Unlocks.h"

#include <algorithm>

#include "foundation/AnalyticsLogger.h"
#include "foundation/GameResources.h"
#include "foundation/Utilities.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"

namespace {

// The lists are vectors in gained order, so membership is a linear search. The unlock methods rely
// on it to keep entries unique.
template <class T> bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

Unlocks::Unlocks() { SetDefault(); }

void Unlocks::SetDefault() {
    UnlockOutfit(Outfit::Default, false);
    UnlockGun(WeaponType::Pistol, false);
    for (WeaponType gun : {WeaponType::vip_bfg, WeaponType::vip_bazooka, WeaponType::vip_minigun})
        UnlockGun(gun, false);
    for (Outfit outfit : {Outfit::Bundle_Bumblebee, Outfit::Bundle_WinterSoldier, Outfit::Bundle_Deadpool,
                          Outfit::Bundle_Punisher, Outfit::Bundle_Arrow, Outfit::Bundle_Epic})
        UnlockOutfit(outfit, false);
    for (WeaponType gun : {WeaponType::bundle_dp, WeaponType::bundle_arrow, WeaponType::bundle_bumblebee,
                           WeaponType::bundle_punisher, WeaponType::bundle_winter_soldier, WeaponType::bundle_epic})
        UnlockGun(gun, false);
}

void Unlocks::Load(const Unlocks& data) {
    for (Outfit outfit : data.outfits) UnlockOutfit(outfit, false);
    for (WeaponType gun : data.guns) UnlockGun(gun, false);
    skins = data.skins;
    skinSelection = data.skinSelection;
    // Cleared first so that repeats are judged among the incoming stones alone. The argument must
    // be another record: passing this one would empty its stones before they are read.
    warlordStones.clear();
    for (std::int32_t stone : data.warlordStones)
        if (!Contains(warlordStones, stone)) warlordStones.push_back(stone);
}

void Unlocks::Save() const { Var::SaveData(*this, Var::unlocks); }

bool Unlocks::IsUnlocked(Outfit outfit) const { return Contains(outfits, outfit); }

bool Unlocks::IsUnlocked(WeaponType gun) const { return Contains(guns, gun); }

void Unlocks::UnlockOutfit(Outfit outfit, bool save) {
    if (IsUnlocked(outfit)) return;
    outfits.push_back(outfit);
    // SetDefault and Load leave here. A save from inside them would store a half-filled record.
    if (!save) return;
    // Listeners run after the item is in the list and before the save, so they already see it as
    // owned.
    OnOutfitUnlocked.Invoke(outfit);
    AnalyticsLogger::LogOutfitUnlocked(outfit, GetOutfitUnlocksCount());
    Save();
}

void Unlocks::UnlockGun(WeaponType gun, bool save) {
    if (IsUnlocked(gun)) return;
    guns.push_back(gun);
    if (!save) return;
    OnWeaponUnlocked.Invoke(gun);
    AnalyticsLogger::LogWeaponUnlocked(gun, GetWeaponUnlocksCount());
    Save();
}

void Unlocks::UnlockSkin(WeaponType gun, int skinIndex, bool save) {
    std::vector<std::int32_t>& list = skins[gun].list;
    if (!Contains(list, std::int32_t(skinIndex))) list.push_back(skinIndex);
    if (save) Save();
}

std::vector<std::int32_t> Unlocks::GetUnlocksSkins(WeaponType gun) const { return skins.GetOrDefault(gun).list; }

bool Unlocks::IsSkinUnlocked(WeaponType gun, int skinIndex) const {
    // ContainsKey is tested first, so At is reached only for a gun that has an entry.
    return skins.ContainsKey(gun) && Contains(skins.At(gun).list, std::int32_t(skinIndex));
}

int Unlocks::GetSelectedSkin(WeaponType gun) const { return skinSelection.GetOrDefault(gun); }

void Unlocks::SetSelectedSkin(WeaponType gun, int skin) {
    skinSelection.Set(gun, skin);
    Save();
}

bool Unlocks::IsAllOutfitsUnlocked(std::string_view unlocks) const {
    // Ids are cast to Outfit without a range check, and one that is not in the owned list counts
    // as locked. With 0 and 1 owned, "0,1,5" fails at 5.
    for (int id : Utilities::Split(unlocks, ','))
        if (!IsUnlocked(Outfit(id))) return false;
    return true;
}

bool Unlocks::IsAllOutfitsUnlocked() const {
    const GameResources* catalogue = GameResources::Instance();
    return !catalogue || IsAllOutfitsUnlocked(catalogue->unlockableOutfitMap);
}

bool Unlocks::IsAllWeaponsUnlocked(bool ignoreUltimatesAndVip) const {
    const GameResources* catalogue = GameResources::Instance();
    // A missing catalogue counts as everything owned, in line with the outfit check. Otherwise the
    // header's template walks the map's gun keys.
    return !catalogue || IsAllWeaponsUnlocked(ignoreUltimatesAndVip, catalogue->weaponsMap);
}

bool Unlocks::IsUltimateOrVip(WeaponType gun) {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue) return false;
    // Reached only for guns not owned, because the caller tests ownership first. A category absent
    // from the map is passed over.
    for (WeaponCategory category : {WeaponCategory::ULTIMATE, WeaponCategory::VIP})
        if (auto it = catalogue->weaponsCategoryMap.find(category);
            it != catalogue->weaponsCategoryMap.end() && Contains(it->second, gun))
            return true;
    return false;
}

int Unlocks::GetLockedOutfitCount() const {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue) return 0;
    // Counts catalogue keys instead of subtracting list sizes, since owned outfits may lie outside
    // the map. With 40 mapped and 12 owned, 2 of them unmapped, the result is 30.
    return int(std::ranges::count_if(catalogue->outfitMap, [this](const auto& entry) { return !IsUnlocked(entry.first); }));
}

void Unlocks::UnlockAll(const std::function<int(WeaponType)>& skinCount) {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue) return;
    for (const auto& [gun, entry] : catalogue->weaponsMap) {
        UnlockGun(gun, true);
        const int count = skinCount ? skinCount(gun) : 0;
        // UnlockSkin saves even for an index already owned, so a new gun with 4 skins causes five
        // saves: one from UnlockGun and four here.
        for (int i = 0; i < count; ++i) UnlockSkin(gun, i, true);
    }
    for (const auto& [outfit, variant] : catalogue->outfitMap) UnlockOutfit(outfit, true);
}

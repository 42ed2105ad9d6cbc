/*
 * Loads a weapon page through the shared record loader and maps an entry's category to its skin
 * folder.
 */
#include "foundation/records/WeaponsData.h"

#include "foundation/RecordAsset.h"

std::string_view WeaponsData::WeaponData::GetCategory() const {
    switch (category) {
    case WeaponCategory::Pistols: return "Pistols";
    case WeaponCategory::SMG: return "SMG";
    // The folder name differs from the member name, so WeaponCategoryName, which gives
    // "Automatic", cannot replace this switch.
    case WeaponCategory::Automatic: return "AutomaticGuns";
    default: return "";
    }
}

std::shared_ptr<WeaponsData> WeaponsData::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    return LoadRecordAsset<WeaponsData>(file, resourcePath);
}

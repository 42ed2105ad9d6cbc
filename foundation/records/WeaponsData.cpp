#include "combat/WeaponsData.h"

#include "foundation/RecordAsset.h"

std::string_view WeaponsData::WeaponData::GetCategory() const {
    switch (category) {
    case Weapons::Category::Pistols: return "Pistols";
    case Weapons::Category::SMG: return "SMG";
    case Weapons::Category::Automatic: return "AutomaticGuns";
    default: return "";
    }
}

std::shared_ptr<WeaponsData> WeaponsData::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    return LoadRecordAsset<WeaponsData>(file, resourcePath);
}

/*
 * Loads a skin set by handing both paths to the shared record loader.
 */
#include "combat/core/WeaponSkin.h"

#include "foundation/RecordAsset.h"

std::shared_ptr<WeaponSkin> WeaponSkin::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    return LoadRecordAsset<WeaponSkin>(file, resourcePath);
}

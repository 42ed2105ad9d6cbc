/*
 * Reads an outfit's add-on set from its file by passing both paths to the shared record loader.
 */
#include "foundation/records/OutfitAddons.h"

#include "foundation/RecordAsset.h"

std::shared_ptr<OutfitAddons> OutfitAddons::LoadFromFile(const std::filesystem::path& file,
                                                         std::string_view resourcePath) {
    return LoadRecordAsset<OutfitAddons>(file, resourcePath);
}

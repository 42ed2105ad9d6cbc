/*
 * Reads one page of outfits from its file by passing both paths to the shared record loader.
 */
#include "foundation/records/PlayerVariations.h"

#include "foundation/RecordAsset.h"

std::shared_ptr<PlayerVariations> PlayerVariations::LoadFromFile(const std::filesystem::path& file,
                                                                 std::string_view resourcePath) {
    return LoadRecordAsset<PlayerVariations>(file, resourcePath);
}

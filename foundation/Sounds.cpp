/*
 * Hands the catalogue's file and resource path unchanged to the shared record loader.
 */
#include "foundation/Sounds.h"

#include "foundation/RecordAsset.h"

std::shared_ptr<Sounds> Sounds::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    return LoadRecordAsset<Sounds>(file, resourcePath);
}

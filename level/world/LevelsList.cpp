/*
 * Loads a list of designed levels through the shared record loader, adding no checks.
 */
#include "level/world/LevelsList.h"

#include "foundation/RecordAsset.h"

std::shared_ptr<LevelsList> LevelsList::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    return LoadRecordAsset<LevelsList>(file, resourcePath);
}

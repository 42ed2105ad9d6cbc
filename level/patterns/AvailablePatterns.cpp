/*
 * Tells whether a name is banned, by exact, case-sensitive comparison.
 */
#include "level/patterns/AvailablePatterns.h"

#include <algorithm>

bool AvailablePatterns::IsBanned(std::string_view name) const {
    return std::find(bans.begin(), bans.end(), name) != bans.end();
}

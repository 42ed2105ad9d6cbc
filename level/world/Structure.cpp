/*
 * Supplies the default stage order of a world and checks a layout before the stage lookups index
 * into it.
 */
#include "level/world/Structure.h"

std::vector<Level::Type> WorldStructure::BuiltIn() {
    using T = Level::Type;
    return {T::Simple, T::Simple, T::Simple, T::Simple, T::Boss, T::Simple, T::Simple,
            T::Simple, T::Boss,   T::Simple, T::Simple, T::Simple, T::Simple, T::Boss};
}

// Stops at the first problem found; world and stage numbers in the message count from 0.
std::string Structure::Problem() const {
    if (worlds.empty()) return "lists no world";
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        const auto& stages = worlds[w].structure;
        if (stages.empty()) return "has no stages in world " + std::to_string(w);
        for (std::size_t s = 0; s < stages.size(); ++s) {
            // Checked as an integer against both ends of the range, so Simple has to stay the
            // lowest enumerator and SecretMission the highest.
            const int type = int(stages[s]);
            if (type < int(Level::Type::Simple) || type > int(Level::Type::SecretMission))
                return "has the unknown level type " + std::to_string(type) + " at stage " + std::to_string(s) +
                       " of world " + std::to_string(w);
        }
    }
    return "";
}

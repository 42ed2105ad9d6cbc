#pragma once
// A hostage spot of a pattern as the level build sees it: created once per build, with the level's
// seeded generator, after the set's enemies and objects (in hierarchy order). Declared here so
// that the level never includes the combat code; the hostage spots implement it.
#include <random>

class IHostageSpot {
public:
    virtual ~IHostageSpot() = default;
    // Draws at most one value from `generator` (none for a predefined variant).
    virtual void Create(std::mt19937& generator) = 0;
};

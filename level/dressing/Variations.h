#pragma once
// Variation pieces of a pattern: one child shown, the others hidden. Variations draws from the
// level generator (the same level shows the same pieces); VariationsNoSeed from the engine's
// unseeded source when it starts.
#include <random>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"

class Variations : public engine::Component {
public:
    // One 31-bit draw r; child r mod n on, the rest off. With no child the draw is still taken, so
    // the spawns after it come out as they would with children, and the fault is logged once.
    void Randomize(std::mt19937& generator);
    static void ResetStatics() { loggedEmpty_ = false; }

private:
    static inline bool loggedEmpty_ = false;
};

class VariationsNoSeed : public engine::Component {
public:
    void Start() override;
};

// Shows child `k` of `object` and hides the others.
void ShowOnlyChild(engine::GameObject& object, int k);

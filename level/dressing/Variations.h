#pragma once
// Variation pieces of a pattern: one child shown, the others hidden. Variations draws from the
// level generator (the same level shows the same pieces); VariationsNoSeed from the engine's
// unseeded source when it starts.
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"

class Variations : public engine::Component {
public:
    // When listed, the pieces to choose from instead of the children: only the chosen one is
    // built (under this object, at its template's local placement), so a level does not copy and
    // hide the pieces it never shows. A null entry builds nothing.
    std::vector<std::shared_ptr<engine::Template>> pieces;
    ENGINE_FIELDS(pieces)

    // One 31-bit draw r; piece (or child) r mod n, the other children off. With neither the draw
    // is still taken, so the spawns after it come out as they would with pieces, and the fault is
    // logged once.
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

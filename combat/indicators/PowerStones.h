#pragma once
// The collected power stones as the stones power reads them: the colour indices of the
// collection's stone list, in the order collected, and their colours from the catalogue. Nothing
// here adds a stone; the power empties the list and stores the change at once, so an app killed
// right after the power does not give the stones back.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace PowerStones {

// The stone list; empty without a catalogue.
const std::vector<std::int32_t>& List();
int Count();
// Colour index of stone i; 0 when i is past the list.
int ColorIndexAt(int i);
// The catalogue's stone colour of colour index c (modulo the colour count), alpha 1. An empty
// colour list logs "No elements in the list!" and gives white.
engine::Color ColorOf(int c);
// Empties the list and saves the collection.
void Clear();

}  // namespace PowerStones

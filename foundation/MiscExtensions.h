#pragma once
// Number and text helpers: a linear remap, the engine's approximate float equality and short
// count texts.
#include <string>

namespace MiscExtensions {

// (value - from1) / (to1 - from1) * (to2 - from2) + from2, not clamped.
float Map(float value, float from1, float to1, float from2, float to2);
// The engine's approximate float equality: within a millionth of the larger magnitude.
bool Approx(float value, float other);
// A count as a short text: 1500 "1.5K", 1999 "2K", 2500000 "2.5M", 999999 "1000K"; below 1000
// (and negative) the plain integer. One decimal at most, halves rounded away from zero.
std::string KiloFormat(int n);

}  // namespace MiscExtensions

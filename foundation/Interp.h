#pragma once
// Sine easing between a and b; t is clamped to [0, 1] first. The names are the game's own and run
// the other way round from the usual: SineIn starts fast and SineOut starts slow.
namespace Interp {

float SineIn(float a, float b, float t);
float SineOut(float a, float b, float t);
float SineInOut(float a, float b, float t);

}  // namespace Interp

#pragma once
#include <cstdint>

// How a joint of a spline ties the two handles around it.
enum class BezierControlPointMode : std::int32_t {
    Free = 0,      // the handles move independently
    Aligned = 1,   // opposite directions, each keeps its own length
    Mirrored = 2,  // opposite directions, equal lengths
};

#pragma once
// The kind a path modifier reports; the path segment filters its editor markers by it.
#include <cstdint>

enum class ModType : std::int32_t { Path = 0, Time = 1, Shooting = 2, Animation = 3 };

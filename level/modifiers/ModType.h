#pragma once
// The small enumerations of the path modifiers.
#include <cstdint>

// The kind a modifier reports; the path segment filters its editor markers by it.
enum class ModType : std::int32_t { Path = 0, Time = 1, Shooting = 2, Animation = 3 };

// How a list of targets is tested: Or asks whether any target passes; And and None whether all do.
enum class Condition : std::int32_t { None = 0, And = 1, Or = 2 };

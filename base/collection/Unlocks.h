#pragma once
// Stand-in for the collection record, to be replaced by the collection's own code: only the
// outfit ids the save store takes.
#include <cstdint>

class Unlocks {
public:
    enum class Outfit : std::int32_t {
        Default = 0,
    };
};

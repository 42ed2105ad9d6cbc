#pragma once
// Stand-in for the weapon catalogue's gun ids, to be replaced by the gun set's own code: only the
// values the save store names. A gun's value is its stored identifier.
#include <cstdint>

class Weapons {
public:
    enum class Type : std::int32_t {
        Pistol = 1,  // the default gun
        bundle_christmas = 2006,
    };
};

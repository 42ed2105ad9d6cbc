#pragma once
// A marker of a pattern where the level build creates a character (an enemy, a drone, a hostage)
// with the level's seeded generator, so a level built again from its seed gets the same ones.
#include <cstdint>
#include <random>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

class ObjectSpot : public engine::Component {
public:
    std::int32_t predefinedVariant = -1;  // negative: drawn by weight; 0 or more names the variant
    ENGINE_FIELDS(predefinedVariant)

    virtual void Create(std::mt19937& /*randomizer*/) {}
};

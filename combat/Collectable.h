#pragma once
// Stands in for the bonus pickups until their owner lands: the type the collectables modifier
// gives a pickup and whether it can be shot (its collider), with the done flag a hit would set.
#include <cstdint>

#include "combat/Hittable.h"
#include "engine/data/Fields.h"

class Collectable : public Hittable {
public:
    enum class Type : std::int32_t { Invalid = 0, Gems = 1, Hammer = 2, Key = 3, Dice = 4, Puzzle = 5 };

    Type _type = Type::Invalid;
    bool done = false;  // hit (the real pickup then flies to the hero)
    ENGINE_FIELDS(_type, done)

    bool colliderOn = false;  // the stand-in's collider

    void Add(Type type) {
        _type = type;
        colliderOn = false;
    }
    void ToggleCollider(bool on) { colliderOn = on; }
    bool IsDone() const override { return done; }
};

#pragma once
// Stands in for the bonus pickups until their owner lands: the type the collectables modifier
// gives a pickup and whether it can be shot (its collider), with the done flag a hit would set.
#include "engine/data/Fields.h"
#include "level/modifiers/Hittable.h"
#include "level/modifiers/ICollectable.h"

class Collectable : public Hittable, public ICollectable {
public:
    using Type = CollectableType;

    Type _type = Type::Invalid;
    bool done = false;  // hit (the real pickup then flies to the hero)
    ENGINE_FIELDS(_type, done)

    bool colliderOn = false;  // the stand-in's collider

    void Add(Type type) override {
        _type = type;
        colliderOn = false;
    }
    void ToggleCollider(bool on) override { colliderOn = on; }
    bool IsDone() const override { return done; }
};

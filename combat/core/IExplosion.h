#pragma once
// What a threat learns of an explosion that reached it: where it went off, how hard and how far it
// pushes, the hit points it takes, and how it throws a threat it killed. The explosives of
// combat/hazards/ are the explosions; threats react to them through this alone.
#include "engine/core/Math.h"

class Threat;

class IExplosion {
public:
    virtual ~IExplosion() = default;
    virtual engine::Vector3 ExplosionCentre() const = 0;
    virtual float ExplosionPower() const = 0;
    virtual float ExplosionRadius() const = 0;
    virtual int ExplosionDamage() const = 0;
    // A human enemy this explosion killed: its bodies are thrown.
    virtual void ApplyForce(Threat& killed) = 0;
};

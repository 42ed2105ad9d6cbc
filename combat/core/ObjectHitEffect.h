#pragma once
// Something a projectile template carries that acts when the projectile strikes level geometry
// (the projectile's hit effects run every one on its object and below).
#include "engine/core/Component.h"

class ObjectHitEffect : public engine::Component {
public:
    // True when the hit is used up.
    virtual bool OnHit() = 0;
};

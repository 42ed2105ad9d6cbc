#pragma once
// Anything in a level the hero can shoot: enemies and hostages (through Threat), barrels and their
// kinds, traps, hanging props and pickups. The path modifiers test IsDone; a projectile calls
// OnHit. Every hittable reports its first hit once through OnHitEvent, which the statistics count
// by KindName.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldList.h"

class Projectile;

class Hittable : public engine::Component {
public:
    // The hit object and the projectile (null when an explosion set it off); at most once per object.
    static inline engine::Event<Hittable*, Projectile*> OnHitEvent;

    bool done = false;             // it has been hit
    bool sentOnHitEvent = false;   // OnHitEvent was raised for it
    ENGINE_FIELDS(done, sentOnHitEvent)

    virtual bool IsDone() const { return done; }
    // A projectile struck it; true when the projectile is spent (its caller destroys it).
    virtual bool OnHit(Projectile& /*projectile*/) {
        done = true;
        return true;
    }
    virtual void SendOnHitEvent(Projectile* projectile) {
        if (sentOnHitEvent) return;
        sentOnHitEvent = true;
        OnHitEvent.Invoke(this, projectile);
    }
    // The key of the hit counters.
    virtual std::string_view KindName() const { return "Hittable"; }

    void Reset() { done = false; }
    void SetSendEvent(bool sent) { sentOnHitEvent = sent; }
};

#pragma once
// Stands in for the shooting-window modifier until its owner lands: a slow-motion segment with its
// target list and the check that may end the window early.
#include "level/modifiers/HittableData.h"
#include "level/modifiers/TimeMod.h"

class ShootingMod : public TimeMod {
public:
    using HittableData = ::HittableData;

    HittableData hittables;  // targets whose state must also allow the window's early end
    template <class V> void VisitFields(V& v) {
        TimeMod::VisitFields(v);
        v("hittables", hittables);
    }
    template <class V> void VisitFields(V& v) const {
        TimeMod::VisitFields(v);
        v("hittables", hittables);
    }

    ModType GetModType() const override { return ModType::Shooting; }
    // Called at the end of every Evaluate; the stand-in checks nothing.
    virtual void CheckShooting(float /*t*/) {}
};

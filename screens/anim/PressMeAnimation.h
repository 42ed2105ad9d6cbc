#pragma once
// A "press me" pulse: each time its object is enabled it kills every other press-me pulse of the
// game (they share one tween id) and starts its own, so at most one pulses at a time. One loop is
// a 0.4 s wait then four scale steps, 1.15 s in all; default clock.
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

class PressMeAnimation : public engine::Component {
public:
    ENGINE_FIELDS()

    static constexpr int kTweenId = 99655;

    void OnEnable() override;
};

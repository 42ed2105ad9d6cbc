#pragma once
// On the hero: when the stones power starts, every living human enemy of the hero's current
// pattern dies by the power.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class PathSegmentSet;

class ThanosPower : public engine::Component {
public:
    void OnPowerActivated();
    // The power kill of every living human enemy below `pattern`.
    static void KillPattern(PathSegmentSet& pattern);
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription power_;
};

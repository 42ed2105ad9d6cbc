#pragma once
// On the level's path root: chains the placed patterns end to end (the level assembly calls Snap
// after placing them).
#include <vector>

#include "engine/core/Component.h"

class PathSegmentSet;

class LevelDesignerHelper : public engine::Component {
public:
    // The active sets below this object, in hierarchy order: the first at local zero, each later
    // one at the previous one's end point, every one snapped.
    void Snap();
    // The same for sets already found (the level build surveys its tree once).
    void Snap(const std::vector<PathSegmentSet*>& sets);
    void OnHierarchyChanged() { Snap(); }
};

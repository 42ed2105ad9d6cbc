#include "level/path/PathComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/path/BezierSpline.h"
#include "level/path/LevelDesignerHelper.h"
#include "level/path/Line.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"

void RegisterPathComponents() {
    engine::ComponentRegistry::Register<BezierSpline>("BezierSpline");
    engine::ComponentRegistry::Register<PathSegment>("PathSegment");
    engine::ComponentRegistry::Register<PathSegmentSet>("PathSegmentSet");
    engine::ComponentRegistry::Register<LevelDesignerHelper>("LevelDesignerHelper");
    engine::ComponentRegistry::Register<Line>("Line");
}

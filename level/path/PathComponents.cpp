/*
 * Hands the path component types to the engine's registry in one call; the abstract PathModifier
 * is not among them.
 */
#include "level/path/PathComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "foundation/SerializableDictionaryFields.h"
#include "level/path/BezierSpline.h"
#include "level/path/LevelDesignerHelper.h"
#include "level/path/Line.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"

void RegisterPathComponents() {
    ENGINE_REGISTER(BezierSpline, PathSegment, PathSegmentSet, LevelDesignerHelper, Line);
}

#include "level/patterns/PatternComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/dressing/Fog.h"  // the level refers to both generators
#include "level/dressing/WallGenerator.h"
#include "level/patterns/Floor.h"
#include "level/patterns/Level.h"

void RegisterPatternComponents() {
    ENGINE_REGISTER(Level, Floor);
}

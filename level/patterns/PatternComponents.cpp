#include "level/patterns/PatternComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/patterns/Floor.h"
#include "level/patterns/Level.h"

void RegisterPatternComponents() {
    engine::ComponentRegistry::Register<Level>("Level");
    engine::ComponentRegistry::Register<Floor>("Floor");
}

#include "level/patterns/PatternComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterPatternComponents() {}

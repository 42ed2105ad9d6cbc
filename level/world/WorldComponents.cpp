#include "level/world/WorldComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterWorldComponents() {}

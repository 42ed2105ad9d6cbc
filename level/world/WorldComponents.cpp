#include "level/world/WorldComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/world/WorldController.h"

void RegisterWorldComponents() { engine::ComponentRegistry::Register<WorldController>("WorldController"); }

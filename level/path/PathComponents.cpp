#include "level/path/PathComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterPathComponents() {}

#include "level/modifiers/ModifierComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterModifierComponents() {}

#include "level/hero/HeroComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterHeroComponents() {}

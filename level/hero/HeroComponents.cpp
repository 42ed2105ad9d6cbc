#include "level/hero/HeroComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/hero/Player.h"

void RegisterHeroComponents() { engine::ComponentRegistry::Register<Player>("Player"); }

#include "level/hero/HeroComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/hero/PlayEvent.h"
#include "level/hero/Player.h"
#include "level/hero/PlayerLooks.h"

void RegisterHeroComponents() {
    engine::ComponentRegistry::Register<Player>("Player");
    engine::ComponentRegistry::Register<PlayerLooks>("PlayerLooks");
    engine::ComponentRegistry::Register<PlayEvent>("PlayEvent");
}

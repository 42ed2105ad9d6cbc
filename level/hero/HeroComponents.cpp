/*
 * Makes the four hero component types known to the engine's component registry in one call.
 */
#include "level/hero/HeroComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/hero/AddonManager.h"
#include "level/hero/PlayEvent.h"
#include "level/hero/Player.h"
#include "level/hero/PlayerLooks.h"

void RegisterHeroComponents() {
    ENGINE_REGISTER(Player, PlayerLooks, PlayEvent, AddonManager);
}

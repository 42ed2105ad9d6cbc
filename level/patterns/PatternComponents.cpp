/*
 * Registers Level with the engine and sets four of its statics back to false or null, so earlier
 * values do not carry over.
 */
#include "level/patterns/PatternComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/dressing/Fog.h"  // the level refers to both generators
#include "level/dressing/WallGenerator.h"
#include "level/patterns/Level.h"

void RegisterPatternComponents() { ENGINE_REGISTER(Level); }

void ResetPatternStatics() {
    Level::addShop = Level::addSkinShop = false;
    Level::storyCanUnlockMore = nullptr;
    Level::slotsShouldShow = nullptr;
}

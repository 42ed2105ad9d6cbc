#include "level/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/camera/CameraController.h"
#include "level/dressing/DressingComponents.h"
#include "level/hero/AddonManager.h"
#include "level/hero/HeroComponents.h"
#include "level/modifiers/ModifierComponents.h"
#include "level/path/PathComponents.h"
#include "level/patterns/Floor.h"
#include "level/patterns/Level.h"
#include "level/patterns/PatternComponents.h"
#include "level/world/WorldComponents.h"
#include "level/world/WorldController.h"

void RegisterLevelComponents() {
    RegisterPathComponents();
    RegisterModifierComponents();
    RegisterHeroComponents();
    ENGINE_REGISTER(AddonManager, CameraController);
    RegisterPatternComponents();
    RegisterWorldComponents();
    RegisterDressingComponents();
}

void ResetLevelStatics() {
    Level::addShop = Level::addSkinShop = false;
    Level::storyCanUnlockMore = nullptr;
    Level::slotsShouldShow = nullptr;
    Floor::ResetStatics();
    WorldController::ResetStatics();
    ResetDressingStatics();
}

/*
 * Passes registration and reset on to each subfolder's own function, so a new component group has
 * to be added here to take part.
 */
#include "level/LevelComponents.h"

#include "level/camera/CameraComponents.h"
#include "level/dressing/DressingComponents.h"
#include "level/hero/HeroComponents.h"
#include "level/modifiers/ModifierComponents.h"
#include "level/path/PathComponents.h"
#include "level/patterns/PatternComponents.h"
#include "level/world/WorldComponents.h"

void RegisterLevelComponents() {
    RegisterPathComponents();
    RegisterModifierComponents();
    RegisterHeroComponents();
    RegisterCameraComponents();
    RegisterPatternComponents();
    RegisterWorldComponents();
    RegisterDressingComponents();
}

// Path, modifier, hero and camera components are registered above but have no reset call here.
void ResetLevelStatics() {
    ResetPatternStatics();
    ResetWorldStatics();
    ResetDressingStatics();
}

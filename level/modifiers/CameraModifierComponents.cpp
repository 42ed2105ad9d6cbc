/*
 * Hands four modifier types to the component registry in a single call; a new modifier of this
 * group is added to that list.
 */
#include "level/modifiers/CameraModifierComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/modifiers/AlternativePathMod.h"
#include "level/modifiers/AnimationMod.h"
#include "level/modifiers/CameraMod.h"
#include "level/modifiers/PlayerMod.h"
#include "level/path/PathSegment.h"  // the alternative's field reads a segment

void RegisterCameraModifierComponents() {
    ENGINE_REGISTER(AlternativePathMod, PlayerMod, CameraMod, AnimationMod);
}

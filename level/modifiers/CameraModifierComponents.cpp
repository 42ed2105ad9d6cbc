#include "level/modifiers/CameraModifierComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/modifiers/AlternativePathMod.h"
#include "level/modifiers/AnimationMod.h"
#include "level/modifiers/CameraMod.h"
#include "level/modifiers/PlayerMod.h"
#include "level/path/PathSegment.h"  // the alternative's field reads a segment

void RegisterCameraModifierComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AlternativePathMod>("AlternativePathMod");
    ComponentRegistry::Register<PlayerMod>("PlayerMod");
    ComponentRegistry::Register<CameraMod>("CameraMod");
    ComponentRegistry::Register<AnimationMod>("AnimationMod");
}

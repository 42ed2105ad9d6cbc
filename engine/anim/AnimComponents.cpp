/*
 * Hands Animator, the one type registered here, to the component registry.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() { ENGINE_REGISTER(Animator); }

}  // namespace engine

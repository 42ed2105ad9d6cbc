/*
 * Measures a contact by the length of its relative velocity; exactly kSoundSpeed stays silent.
 */
#include "combat/core/Shell.h"

#include "engine/core/Math.h"

void Shell::OnCollisionEnter(const engine::Collision& collision) {
    if (collisionSfx && glm::length(collision.relativeVelocity) > kSoundSpeed) collisionSfx->Play();
}

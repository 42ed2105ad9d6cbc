/*
 * Registers the kill components and sets KillEffect::addDefault to a callable that adds a
 * ThanosKillEffect to the object it is given; the reset installs this default rather than clearing
 * it.
 */
#include "combat/kills/KillComponents.h"

#include "combat/kills/KillEffects.h"
#include "combat/kills/KillMethods.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

void RegisterKillComponents() {
    ENGINE_REGISTER(ImpaleKill, ShrapnelKill, ExplosiveKill, ImplodeKill, SpawnParticlesKill, ForceKill, PlayAnimKill,
                    ThanosKillEffect, ConeKill, CreateOnKill, BloodParticle);
}

void ResetKillStatics() {
    KillEffect::addDefault = [](engine::GameObject& object) -> KillEffect& {
        return object.AddComponent<ThanosKillEffect>();
    };
}

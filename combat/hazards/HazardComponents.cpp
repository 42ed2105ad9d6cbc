#include "combat/hazards/HazardComponents.h"

#include "combat/hazards/DestroyableIndicator.h"
#include "combat/hazards/EffectLifetime.h"
#include "combat/hazards/Explosive.h"
#include "combat/kills/KillEffects.h"
#include "combat/kills/KillMethods.h"
#include "combat/movers/DroneEnemy.h"
#include "combat/movers/EnemyMover.h"
#include "combat/traps/Traps.h"
#include "engine/core/ComponentRegistry.h"

void RegisterHazardComponents() {
    ENGINE_REGISTER(Explosive, Mine, Implosion, Baloon, DestroyableIndicator, EffectLifetime, ImpaleKill,
                    ShrapnelKill, ExplosiveKill, ImplodeKill, SpawnParticlesKill, ForceKill, PlayAnimKill,
                    CollectKill, ThanosKillEffect, ConeKill, CreateOnKill, BloodParticle, LaserBeam, LaserTrap,
                    ArrowShooter, Hanger, Destroyable, HeadHit, DroneEnemy, EnemyMover, EnemyFlyer);
}

void ResetHazardStatics() { Explosive::ResetStatics(); }

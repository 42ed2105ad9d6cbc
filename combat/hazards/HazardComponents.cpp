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
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Explosive>("Explosive");
    ComponentRegistry::Register<Mine>("Mine");
    ComponentRegistry::Register<Implosion>("Implosion");
    ComponentRegistry::Register<Baloon>("Baloon");
    ComponentRegistry::Register<DestroyableIndicator>("DestroyableIndicator");
    ComponentRegistry::Register<EffectLifetime>("EffectLifetime");
    ComponentRegistry::Register<ImpaleKill>("ImpaleKill");
    ComponentRegistry::Register<ShrapnelKill>("ShrapnelKill");
    ComponentRegistry::Register<ExplosiveKill>("ExplosiveKill");
    ComponentRegistry::Register<ImplodeKill>("ImplodeKill");
    ComponentRegistry::Register<SpawnParticlesKill>("SpawnParticlesKill");
    ComponentRegistry::Register<ForceKill>("ForceKill");
    ComponentRegistry::Register<PlayAnimKill>("PlayAnimKill");
    ComponentRegistry::Register<CollectKill>("CollectKill");
    ComponentRegistry::Register<ThanosKillEffect>("ThanosKillEffect");
    ComponentRegistry::Register<ConeKill>("ConeKill");
    ComponentRegistry::Register<CreateOnKill>("CreateOnKill");
    ComponentRegistry::Register<BloodParticle>("BloodParticle");
    ComponentRegistry::Register<LaserBeam>("LaserBeam");
    ComponentRegistry::Register<LaserTrap>("LaserTrap");
    ComponentRegistry::Register<ArrowShooter>("ArrowShooter");
    ComponentRegistry::Register<Hanger>("Hanger");
    ComponentRegistry::Register<Destroyable>("Destroyable");
    ComponentRegistry::Register<HeadHit>("HeadHit");
    ComponentRegistry::Register<DroneEnemy>("DroneEnemy");
    ComponentRegistry::Register<EnemyMover>("EnemyMover");
    ComponentRegistry::Register<EnemyFlyer>("EnemyFlyer");
}

void ResetHazardStatics() { Explosive::ResetStatics(); }

#include "level/dressing/DressingComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/dressing/BlobShadow.h"
#include "level/dressing/Clouds.h"
#include "level/dressing/Decor.h"
#include "level/dressing/EnvironmentObject.h"
#include "level/dressing/Fog.h"
#include "level/dressing/Variations.h"
#include "level/dressing/WallGenerator.h"
#include "level/dressing/WorldSwitches.h"

void RegisterDressingComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<WallGenerator>("WallGenerator");
    ComponentRegistry::Register<Wall>("Wall");
    ComponentRegistry::Register<BackgroundWall>("BackgroundWall");
    ComponentRegistry::Register<Fog>("Fog");
    ComponentRegistry::Register<FogGenerator>("FogGenerator");
    ComponentRegistry::Register<SceneAtmosphere>("SceneAtmosphere");
    ComponentRegistry::Register<EnvironmentObject>("EnvironmentObject");
    ComponentRegistry::Register<EnvironmentSpot>("EnvironmentSpot");
    ComponentRegistry::Register<Variations>("Variations");
    ComponentRegistry::Register<VariationsNoSeed>("VariationsNoSeed");
    ComponentRegistry::Register<DisableInWorld>("DisableInWorld");
    ComponentRegistry::Register<EnableInWorld>("EnableInWorld");
    ComponentRegistry::Register<OffsetsByWorld>("OffsetsByWorld");
    ComponentRegistry::Register<TriggerEnterParticles>("TriggerEnterParticles");
    ComponentRegistry::Register<TwinkleCloud>("TwinkleCloud");
    ComponentRegistry::Register<LookAtPlayer>("LookAtPlayer");
    ComponentRegistry::Register<Paralax>("Paralax");
    ComponentRegistry::Register<Cloud_Randomizer>("Cloud_Randomizer");
    ComponentRegistry::Register<RotationParalax>("RotationParalax");
    ComponentRegistry::Register<Billboard>("Billboard");
    ComponentRegistry::Register<RandomAnimatorParameter>("RandomAnimatorParameter");
    engine::StateMachineBehaviour::Register<Random_Anim_Generator>("Random_Anim_Generator");
    ComponentRegistry::Register<RandomizeRotation>("RandomizeRotation");
    ComponentRegistry::Register<RotateObject>("RotateObject");
    ComponentRegistry::Register<ConstantHover>("ConstantHover");
    ComponentRegistry::Register<ConstantLocalHover>("ConstantLocalHover");
    ComponentRegistry::Register<ConstantRotation>("ConstantRotation");
    ComponentRegistry::Register<ConstantUVColor>("ConstantUVColor");
    ComponentRegistry::Register<AdditionalGravity>("AdditionalGravity");
    ComponentRegistry::Register<BlobShadow>("BlobShadow");
    ComponentRegistry::Register<ShadowBatch>("ShadowBatch");
}

void ResetDressingStatics() {
    Variations::ResetStatics();
    BlobShadow::ResetStatics();
}

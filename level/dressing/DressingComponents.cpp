/*
 * Names the dressing's components and its one animator behaviour to the engine's registries, and
 * puts back to their starting state the statics that some of those types keep.
 */
#include "level/dressing/DressingComponents.h"

#include "engine/anim/BehaviourRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "foundation/SerializableDictionaryFields.h"
#include "level/dressing/BlobShadow.h"
#include "level/dressing/Clouds.h"
#include "level/dressing/Decor.h"
#include "level/dressing/EnvironmentObject.h"
#include "level/dressing/Floor.h"
#include "level/dressing/Fog.h"
#include "level/dressing/Variations.h"
#include "level/dressing/WallGenerator.h"
#include "level/dressing/WorldSwitches.h"

void RegisterDressingComponents() {
    ENGINE_REGISTER(WallGenerator, Wall, BackgroundWall, Fog, FogGenerator, SceneAtmosphere, EnvironmentObject,
                    EnvironmentSpot, Variations, VariationsNoSeed, DisableInWorld, EnableInWorld, OffsetsByWorld,
                    TriggerEnterParticles, TwinkleCloud, LookAtPlayer, Paralax, Cloud_Randomizer, RotationParalax,
                    Billboard, RandomAnimatorParameter);
    ENGINE_REGISTER_BEHAVIOUR(Random_Anim_Generator);
    ENGINE_REGISTER(RandomizeRotation, RotateObject, ConstantHover, ConstantLocalHover, ConstantRotation,
                    ConstantUVColor, AdditionalGravity, BlobShadow, ShadowBatch, Floor);
}

// What is dropped is shared between instances and would otherwise last from one level to the next:
// the flag by which Variations logs its empty-object error once, the swapper Floor has loaded, and
// the stamps WallGenerator keeps for each template.
void ResetDressingStatics() {
    Variations::ResetStatics();
    BlobShadow::ResetStatics();
    Floor::ResetStatics();
    WallGenerator::ResetStatics();
}

#pragma once
// The end of the level: once the hero is past `stopFollowAt` of the segment, the level is
// finished (Player::FinishReached(true), which the game controller turns into a level complete).
//
// The teleport point and the platform are objects of the same pattern, held as Refs.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "level/modifiers/ISpawner.h"
#include "level/path/PathModifier.h"

class FinishMod : public PathModifier, public ISpawner {
public:
    float stopFollowAt = 0;  // segment progress past which the level is finished
    engine::Ref<engine::Transform> specialTeleportPosition;
    engine::Ref<engine::Transform> jumpOn;  // a platform the hero can ride off on; may be empty
    bool _reached = false;
    ENGINE_FIELDS(stopFollowAt, specialTeleportPosition, jumpOn, _reached)

    // The first time t > stopFollowAt: FinishReached(true). Once per level load.
    void Evaluate(float t) override;
    // A gun that keeps its kills throws them out here.
    void OnEnterPattern(PathSegmentSet* set, PathSegment* segment) override;
    engine::Transform* GetSpawnPosition() override { return specialTeleportPosition.Get(); }
    // The hero jumps onto `jumpOn` (0.6 s), which then carries him to the end of this segment
    // (1.5 s after 0.6 s). Nothing without a platform or a hero.
    void JumpOn();
};

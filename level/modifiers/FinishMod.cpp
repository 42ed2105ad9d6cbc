#include "level/modifiers/FinishMod.h"

#include "engine/core/GameObject.h"
#include "engine/time/TransformTweens.h"
#include "level/hero/Player.h"
#include "level/path/PathSegment.h"

void FinishMod::Evaluate(float t) {
    if (_reached || t <= stopFollowAt) return;
    _reached = true;
    if (Player* player = GetPlayer()) player->FinishReached(true);
}

void FinishMod::OnEnterPattern(PathSegmentSet* set, PathSegment* segment) {
    PathModifier::OnEnterPattern(set, segment);
    ISpawner::onSpawnableReached.Invoke(this);
}

void FinishMod::JumpOn() {
    engine::Transform* platform = jumpOn.Get();
    Player* player = GetPlayer();
    if (!platform || !player) return;
    player->SetTrigger("Jump01");
    engine::Transform& hero = player->GetTransform();
    engine::TransformTweens::Jump(hero, platform->Position(), 0.4f, 1, 0.6f);
    if (const PathSegment* segment = GetComponent<PathSegment>())
        engine::TransformTweens::Move(*platform, segment->GetPoint(1), 1.5f).SetDelay(0.6f);
    hero.SetParent(platform);
}

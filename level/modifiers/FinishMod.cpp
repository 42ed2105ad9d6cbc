/*
 * Reports the finish to the hero once, with _reached blocking repeats, and can send him off on a
 * platform.
 */
#include "level/modifiers/FinishMod.h"

#include "engine/core/GameObject.h"
#include "engine/time/TransformTweens.h"
#include "level/path/PathSegment.h"
#include "level/path/Runner.h"

void FinishMod::Evaluate(float t) {
    // The comparison is strict: with stopFollowAt at 0, t = 0 does not finish yet.
    if (_reached || t <= stopFollowAt) return;
    _reached = true;
    if (Runner* hero = GetRunner()) hero->FinishReached(true);
}

void FinishMod::OnEnterPattern(PathSegmentSet* set, PathSegment* segment) {
    PathModifier::OnEnterPattern(set, segment);
    ISpawner::onSpawnableReached.Invoke(this);
}

void FinishMod::JumpOn() {
    engine::Transform* platform = jumpOn.Get();
    Runner* runner = GetRunner();
    if (!platform || !runner) return;
    runner->SetTrigger("Jump01");
    engine::Transform& hero = runner->RunnerTransform();
    engine::TransformTweens::Jump(hero, platform->Position(), 0.4f, 1, 0.6f);
    // The delay matches the 0.6 s jump, so the platform leaves as he lands and arrives at 2.1 s.
    if (const PathSegment* segment = GetComponent<PathSegment>())
        engine::TransformTweens::Move(*platform, segment->GetPoint(1), 1.5f).SetDelay(0.6f);
    hero.SetParent(platform);
}

/*
 * Restarts a looping scale pulse on each enable, after clearing the transform's own tweens and
 * whatever holds the shared id.
 */
#include "screens/anim/PressMeAnimation.h"

#include "engine/core/Transform.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"

using namespace engine;

void PressMeAnimation::OnEnable() {
    Transform& t = GetTransform();
    Tweens::Kill(&t);
    t.SetLocalScale(Vector3(1));
    Tweens::KillById(kTweenId);
    auto step = [&t](float scale, float seconds, Ease ease) {
        return TransformTweens::Scale(t, scale, seconds).SetEase(ease, 1, 2.3f);
    };
    // Every rise to 1.1 is followed by a return to 1, so the loop restarts without a jump in
    // scale.
    Sequence pulse = Tweens::NewSequence();
    pulse.Append(step(1.1f, 0.2f, Ease::OutQuart))
        .Append(step(1, 0.15f, Ease::InQuad))
        .Append(step(1.1f, 0.15f, Ease::OutQuart))
        .Append(step(1, 0.25f, Ease::InOutQuad));
    pulse.SetDelay(0.4f).SetLoops(-1, LoopType::Restart).SetId(kTweenId).SetTarget(&t);
}

/*
 * Pops a list of transforms in, one after another.
 */
#include "screens/anim/ScaleUpAnimator.h"

#include "engine/time/TransformTweens.h"

using namespace engine;

void ScaleUpAnimator::Play() {
    float at = initialDelay;
    for (const Ref<Transform>& entry : objects) {
        Transform* t = entry.Get();
        if (!t) continue;
        // The target is read before the scale is zeroed, so Play expects the objects at full size.
        const Vector3 scale = t->LocalScale();
        t->SetLocalScale(Vector3(0));
        TransformTweens::Scale(*t, scale, animDuration).SetEase(Ease::OutBack).SetDelay(at);
        at += delayPerItem;
    }
}

/*
 * Starts one endless linear rotation whose loops add up, so the angle carries on without jumping
 * back.
 */
#include "screens/anim/Spinner.h"

#include "engine/time/TransformTweens.h"

using namespace engine;

void Spinner::Awake() {
    TransformTweens::RotateLocal(GetTransform(), {0, 0, rotateSpeed}, time, RotateMode::Euler)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
}

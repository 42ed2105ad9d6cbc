/*
 * Drives the whole show from one elapsed counter: each frame adds unscaled time, then either
 * redraws scale and alpha or, past the end, deactivates the object.
 */
#include "meta/weekly/WeeklyBanner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

void WeeklyBanner::Update() {
    elapsed += engine::Time::UnscaledDeltaTime();
    if (elapsed >= popIn + hold + fadeOut) {
        GetGameObject().SetActive(false);
        return;
    }
    Apply();
}

void WeeklyBanner::Apply() {
    // Out-back pop, then a linear fade.
    const float t = popIn > 0 ? std::min(elapsed / popIn, 1.0f) : 1.0f;
    const float c1 = 1.70158f, c3 = c1 + 1;
    // At t = 0 this is 1 - 2.70158 + 1.70158 = 0 and at t = 1 it is 1; shortly before the end it
    // rises above 1, the overshoot of the pop.
    const float eased = 1 + c3 * (t - 1) * (t - 1) * (t - 1) + c1 * (t - 1) * (t - 1);
    const float scale = startScale + (endScale - startScale) * eased;
    GetTransform().SetLocalScale(engine::Vector3(scale, scale, GetTransform().LocalScale().z));
    const float fading = elapsed - popIn - hold;
    if (engine::CanvasGroup* group = GetGameObject().GetComponent<engine::CanvasGroup>())
        group->alpha = fading <= 0 ? 1.0f : std::max(0.0f, 1 - fading / std::max(fadeOut, 1e-3f));
}

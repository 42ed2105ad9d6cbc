/*
 * Routes scale requests through the pause and freeze rules to Apply, which sets the engine's scale
 * and physics step together.
 */
#include "foundation/TimeScaleController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "foundation/PersistentSingleton.h"

namespace {
// A scale this close to 0 counts as a stop.
constexpr float kZeroScale = 1e-6f;
}  // namespace

void TimeScaleController::Awake() {
    KeepFirstInstance(*this, instance_);
}

void TimeScaleController::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the controller in charge.
    if (instance_.Get() == this) instance_ = {};
}

void TimeScaleController::SetScale(float scale) {
    if (_stopUpdating) return;
    if (_paused) {
        // The last request made during a pause wins and takes effect on resume.
        _prevTime = scale;
        return;
    }
    Apply(scale);
}

void TimeScaleController::Apply(float scale) {
    engine::Time::SetTimeScale(scale);
    // Reads the scale back, so the step follows what the engine accepted. At 0.5 the step is 0.01
    // s; at 0 it stays 0.02 s rather than becoming zero.
    const float now = engine::Time::TimeScale();
    engine::Time::SetFixedDeltaTime(std::abs(now) < kZeroScale ? kFixedStep : kFixedStep * now);
}

void TimeScaleController::RequestScale(float scale, std::string_view caller) {
    if (TimeScaleController* time = Instance()) {
        time->SetScale(scale);
        return;
    }
    if (!reportedMissing_) {
        reportedMissing_ = true;
        engine::Log::Error(caller, ": no TimeScaleController exists (the first scene should carry one); "
                           "setting the engine's time scale directly");
    }
    Apply(scale);
}

void TimeScaleController::TogglePause() {
    _paused = !_paused;
    if (_paused) {
        _prevTime = engine::Time::TimeScale();
        // Set directly: _paused is already true, so SetScale would only overwrite _prevTime.
        engine::Time::SetTimeScale(0);
        engine::Time::SetFixedDeltaTime(kFixedStep);
    } else {
        SetScale(_prevTime);
        _prevTime = 1;
    }
}

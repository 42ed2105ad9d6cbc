#include "level/camera/CameraController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void CameraController::SetPlayer(engine::Transform* target, bool setPos) {
    _target = engine::Ref<engine::Transform>(target);
    if (setPos && target) Place(1);
}

void CameraController::GameUpdate() {
    if (!_target) return;
    Place(_stopped ? std::clamp(damping * engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f) : 1);
}

void CameraController::Place(float blend) {
    engine::Transform& rig = GetTransform();
    const engine::Vector3 target = _target->Position();
    rig.SetPosition(glm::mix(rig.Position(), target + offset, blend));
    rig.LookAt(target);
}

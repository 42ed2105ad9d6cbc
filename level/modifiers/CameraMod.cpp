/*
 * The segment hooks fetch the rig through Camera() and skip their camera work when it returns
 * null. Offset and rotation run as timed tweens started once, while the field of view is written
 * directly at each progress value.
 */
#include "level/modifiers/CameraMod.h"

#include "engine/time/Ease.h"
#include "level/camera/CameraController.h"

void CameraMod::Awake() { _camera = CameraController::Find(); }

CameraController* CameraMod::Camera() {
    if (!_camera) _camera = CameraController::Find();
    return _camera.Get();
}

void CameraMod::OnStart(Runner* hero) {
    PathModifier::OnStart(hero);
    CameraController* rig = Camera();
    if (!rig) return;
    rig->SetOffsetVector(cameraOffset, kMoveTime, engine::Ease::InOutSine);
    if (setRotation) rig->SetRotation(rotation, kMoveTime, engine::Ease::InOutSine);
}

void CameraMod::Evaluate(float t) {
    if (CameraController* rig = Camera()) rig->SetFov(camFovCurve.Evaluate(t));
}

void CameraMod::OnFinish() {
    PathModifier::OnFinish();
    CameraController* rig = Camera();
    // This method puts back only the offset, not a rotation set on entry.
    if (rig && revertOffsetOnFinish) rig->SetOffsetVector(rig->DefaultOffset(), kMoveTime, engine::Ease::InOutSine);
}

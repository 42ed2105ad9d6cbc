/*
 * Keeps the rig on its target at each GameUpdate and moves the camera below it with tweens:
 * SetOffsetVector and SetRotation work on the camera's transform, ZoomIn and the power zoom on its
 * field of view. Awake finds the camera, and the view methods do nothing without one. The power
 * events, heard while the component is enabled, start a routine for each way; _specialActivation
 * spans both zooms and shuts SetFov out until the view is back.
 */
#include "level/camera/CameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "level/camera/PowerEvents.h"

using engine::Vector3;

namespace {

engine::Ref<CameraController>& Current() {
    static engine::Ref<CameraController> current;
    return current;
}

// Scaled time, whatever the default clock of new tweens is.
engine::Tween& OnGameTime(engine::Tween& tween, engine::Ease ease) { return tween.SetEase(ease).SetUnscaled(false); }

}  // namespace

CameraController* CameraController::Find() { return Current().Get(); }

void CameraController::Awake() {
    Current() = this;
    engine::Camera* cam = GetGameObject().GetComponentInChildren<engine::Camera>(true);
    if (!cam) {
        engine::Log::Error("The camera rig '", GetGameObject().Path(),
                           "' has no camera below it; it follows its target with nothing to view");
        return;
    }
    _cam = cam;
    engine::Transform& view = cam->GetTransform();
    view.SetLocalPosition(view.LocalPosition() + camera_global_offset);
    // Taken after the shift: a camera at (0, 5, -10) with a global offset of (0, 1, 0) gives (0,
    // 6, -10).
    _defaultOffset = view.LocalPosition();
}

void CameraController::OnEnable() {
    powerOn_ = PowerEvents::OnPowerActivated.Subscribe([this] { OnPowerActive(); });
    powerOff_ = PowerEvents::OnPowerDeactivated.Subscribe([this] { OnPowerDeactivate(); });
}

void CameraController::OnDisable() {
    powerOn_.Reset();
    powerOff_.Reset();
}

void CameraController::OnDestroy() {
    // A newer rig may have taken the slot in its Awake, and Find must go on returning that one.
    if (Current() == this) Current().Reset();
}

void CameraController::SetPlayer(engine::Transform* target, bool setPos) {
    _target = target;
    if (setPos && target) GetTransform().SetPosition(target->Position() + camera_global_offset);
}

void CameraController::StopFollow() {
    _stopped = true;
    // An earlier fade ends first, so that two tweens do not write _followVector at once.
    followTween_.Kill();
    followTween_ = engine::Tweens::To([this] { return _followVector; }, [this](Vector3 v) { _followVector = v; },
                                      Vector3(0, 0, 0), 2.0f)
                       .SetTarget(this);
    OnGameTime(followTween_, engine::Ease::OutSine);
}

void CameraController::GameUpdate() {
    engine::Transform* target = _target.Get();
    if (!target) return;
    engine::Transform& rig = GetTransform();
    const Vector3 f = _followVector;
    // Per axis: factors (1, 1, 0) and a target at (5, 2, 7) give (5, 2, 0).
    const Vector3 followed = f * target->Position();
    if (!_stopped) {
        rig.SetPosition(followed);
        return;
    }
    const Vector3 from = rig.Position();
    // An axis with factor 0 has its own position as its goal and stands still. As StopFollow fades
    // the factors to 0, this brings the rig to rest instead of drawing it to the world origin.
    const Vector3 goal = followed + (Vector3(1) - f) * from;
    // The share is capped at 1 so that a long frame cannot overshoot: 0.02 s covers 0.2 of the
    // way, 0.1 s or more all of it.
    rig.SetPosition(from + (goal - from) * std::clamp(engine::Time::DeltaTime() * kGlideRate, 0.0f, 1.0f));
}

void CameraController::SetOffsetVector(const Vector3& offset, float time, engine::Ease ease) {
    engine::Camera* cam = _cam.Get();
    if (!cam) return;
    engine::Transform& view = cam->GetTransform();
    const Vector3 goal = offset + camera_global_offset;
    if (goal == view.LocalPosition()) return;
    engine::Tweens::Kill(&view);
    engine::Tween move = engine::TransformTweens::MoveLocal(view, goal, time);
    OnGameTime(move, ease);
}

void CameraController::ZoomIn(float amount, float time, engine::Ease ease) {
    engine::Camera* cam = _cam.Get();
    if (!cam) return;
    // Put as a negation so that NaN is turned away along with zero and negative amounts.
    if (!(amount > 0)) {
        engine::Log::Error("The camera rig '", GetGameObject().Path(), "' was asked to zoom by ", amount,
                           "; the view is left as it is");
        return;
    }
    // Both kinds of zoom tag their tween with the camera, so this ends whichever is running before
    // a new one writes the field of view. From 100 degrees, an amount of 2 leads to 50.
    engine::Tweens::Kill(cam);
    engine::Tween zoom = engine::Tweens::To([cam] { return cam->fieldOfView; }, [cam](float v) { cam->fieldOfView = v; },
                                            cam->fieldOfView / amount, time)
                             .SetTarget(cam);
    OnGameTime(zoom, ease);
}

void CameraController::SetRotation(const Vector3& euler, float time, engine::Ease ease) {
    engine::Camera* cam = _cam.Get();
    if (!cam) return;
    engine::Tween turn = engine::TransformTweens::RotateLocal(cam->GetTransform(), euler, time);
    OnGameTime(turn, ease);
}

void CameraController::SetFov(float factor) {
    engine::Camera* cam = _cam.Get();
    if (cam && !_specialActivation) cam->fieldOfView = defaultFov * factor;
}

void CameraController::ResetToDefault() { SetOffsetVector(_defaultOffset, 1.0f, engine::Ease::InOutSine); }

void CameraController::OnPowerActive() {
    engine::Camera* cam = _cam.Get();
    // A repeated activation must stop here, or it would remember a view the power has already
    // changed as the one to go back to.
    if (_specialActivation || !cam) return;
    _specialActivation = true;
    _previousFov = cam->fieldOfView;
    engine::Routines::Start(*this, ActivateSpecialCamera(true));
}

void CameraController::OnPowerDeactivate() {
    if (_specialActivation) engine::Routines::Start(*this, ActivateSpecialCamera(false));
}

engine::Routine CameraController::ActivateSpecialCamera(bool zoomOut) {
    engine::Camera* cam = _cam.Get();
    if (!cam) co_return;
    // The new zoom starts from the present field of view, so a power that ends within its first
    // 0.4 s turns back from where the view stands.
    engine::Tweens::Kill(cam);
    engine::Tween zoom = engine::Tweens::To([cam] { return cam->fieldOfView; }, [cam](float v) { cam->fieldOfView = v; },
                                            zoomOut ? kPowerFov : _previousFov, kPowerZoomTime)
                             .SetTarget(cam);
    OnGameTime(zoom, engine::Ease::None);
    co_await engine::WaitFor(zoom);
    // Cleared only after the way back, so that SetFov cannot make the view jump while it is still
    // moving.
    if (!zoomOut) _specialActivation = false;
}

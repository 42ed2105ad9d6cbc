#pragma once
// The gameplay camera rig: this object follows a target and carries the camera as a child (the
// first camera below it). The rig moves; the camera's local position is the view's offset, its
// local rotation the view's angle. Following is hard (the rig sits at the target, per axis of the
// follow vector) until TrackWithDelta or StopFollow make it glide. While a power is active the
// view zooms out and the camera modifiers' field of view is ignored. Every tween runs on scaled
// time. It has no frame callback: the game controller calls GameUpdate after the hero's step.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Ease.h"
#include "engine/time/Routine.h"
#include "engine/time/Tween.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CameraController : public engine::Component {
public:
    float defaultFov = 100;                           // degrees, scaled by SetFov's factor
    engine::Vector3 camera_global_offset{0, 0, 0};    // added to every camera offset
    engine::Vector3 _followVector{1, 1, 0};           // per axis: 1 follows the target, 0 holds
    ENGINE_FIELDS(defaultFov, camera_global_offset, _followVector)

    static constexpr float kPowerFov = 80;           // the view while a power is active
    static constexpr float kPowerZoomTime = 0.4f;    // seconds, each way
    static constexpr float kGlideRate = 10;          // per second, the share of the way covered while gliding

    // The rig of the scene (the last one created that still lives); null when there is none.
    static CameraController* Find();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The target lives in another object (the hero, a boss's head): held as a Ref. Null stops
    // following. setPos puts the rig at the target plus the global offset now.
    void SetPlayer(engine::Transform* target, bool setPos);
    // From now on the rig glides instead of sitting at the target.
    void TrackWithDelta() { _stopped = true; }
    // Glides, and the follow vector fades to 0 over 2 s, so the rig comes to a halt.
    void StopFollow();
    void SetFollowVector(const engine::Vector3& v) { _followVector = v; }
    // Moves the camera (local position) to offset + global offset; its running transform tweens end.
    void SetOffsetVector(const engine::Vector3& offset, float time, engine::Ease ease);
    // Divides the field of view by `amount` over `time`.
    void ZoomIn(float amount, float time, engine::Ease ease);
    // Turns the camera to the local Euler angles (degrees).
    void SetRotation(const engine::Vector3& euler, float time, engine::Ease ease);
    // Field of view = defaultFov x factor, unless the power zoom is active.
    void SetFov(float factor);
    // Back to the offset the camera had at creation (the global offset is added once more).
    void ResetToDefault();
    // The frame step: nothing without a target.
    void GameUpdate();

    void OnPowerActive();
    void OnPowerDeactivate();

    engine::Transform* Target() const { return _target.Get(); }
    bool Stopped() const { return _stopped; }
    bool IsSpecialActive() const { return _specialActivation; }
    engine::Camera* GetCamera() const { return _cam.Get(); }
    const engine::Vector3& DefaultOffset() const { return _defaultOffset; }

private:
    // Zooms out to kPowerFov, or back to the remembered view; the way back ends the power zoom.
    engine::Routine ActivateSpecialCamera(bool zoomOut);

    engine::Ref<engine::Camera> _cam;           // a child of the rig
    engine::Ref<engine::Transform> _target;    // another object of the scene
    engine::Vector3 _defaultOffset{0, 0, 0};   // the camera's local position after the global offset
    bool _stopped = false;
    bool _specialActivation = false;
    float _previousFov = 0;
    engine::Tween followTween_;
    engine::Subscription powerOn_, powerOff_;
};

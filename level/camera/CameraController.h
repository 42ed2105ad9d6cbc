#pragma once
// Stand-in for the gameplay camera rig, to be replaced by the camera modifiers' code: the rig
// (this object, the camera its child) sits at the target plus `offset` and turns to look at it,
// hard while following, damped after TrackWithDelta or StopFollow. It has no frame callback: the
// game controller calls GameUpdate after the hero's step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/time/Ease.h"

class CameraController : public engine::Component {
public:
    engine::Vector3 offset{0, 4, -9};  // world units from the target
    float damping = 4;                 // per second, once the follow is damped
    ENGINE_FIELDS(offset, damping)

    // The target may live in another object of the scene: held as a Ref. setPos jumps there now.
    void SetPlayer(engine::Transform* target, bool setPos);
    void StopFollow() { _stopped = true; }
    void TrackWithDelta() { _stopped = true; }
    // The stand-in keeps only the zoom factor asked for.
    void ZoomIn(float amount, float /*time*/, engine::Ease /*ease*/) { zoom = amount; }
    void GameUpdate();

    engine::Transform* Target() const { return _target.Get(); }
    bool Stopped() const { return _stopped; }
    float zoom = 1;

private:
    void Place(float blend);

    engine::Ref<engine::Transform> _target;
    bool _stopped = false;
};

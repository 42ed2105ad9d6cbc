#pragma once
// Moves, turns and zooms the gameplay camera for its segment: the offset (and, if asked, the
// rotation) tween in over a second when the hero enters, the field of view follows a curve over the
// progress, and the offset goes back to the rig's default when the segment finishes.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Curve.h"
#include "level/path/PathModifier.h"

class CameraController;

class CameraMod : public PathModifier {
public:
    engine::Curve camFovCurve = engine::Curve::Linear(0, 1, 1, 1);  // factor of the rig's default view
    engine::Vector3 cameraOffset{1, 2, -10};                         // the camera's local position
    bool revertOffsetOnFinish = true;
    bool setRotation = false;
    engine::Vector3 rotation{0, 0, 0};  // local Euler angles, degrees
    ENGINE_FIELDS(camFovCurve, cameraOffset, revertOffsetOnFinish, setRotation, rotation)

    static constexpr float kMoveTime = 1;  // seconds for the offset and rotation tweens

    void Awake() override;
    void OnStart(Runner* hero) override;
    void Evaluate(float t) override;
    void OnFinish() override;

    CameraController* GetCamera() const { return _camera.Get(); }

private:
    // The scene's rig (another object): found when this modifier is created, else when first needed.
    CameraController* Camera();
    engine::Ref<CameraController> _camera;
};

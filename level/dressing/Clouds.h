#pragma once
// Clouds and backdrop pieces that move against the camera: two clouds drifting at their own
// parallax rates, two clouds placed at a random distance, and a backdrop turning as the camera
// passes. The draws use the engine's unseeded source.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"

// No behaviour: it marks a cloud that twinkles in the scene data.
class TwinkleCloud : public engine::Component {
public:
    std::int32_t count = 20;
    ENGINE_FIELDS(count)
};

class Paralax : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Template>> Clouds;  // two cloud templates
    float lenght = 0;  // not read
    float startpos = 0;
    float FirstCloudparallaxEffect = 0, SecondCloudparallaxEffect = 0;  // of the camera's x
    float MaxCLoudLeft = 0, MaxCloudRIght = 0;  // the range of the random start offset
    float seed = 0;
    ENGINE_FIELDS(Clouds, lenght, startpos, FirstCloudparallaxEffect, SecondCloudparallaxEffect, MaxCLoudLeft, MaxCloudRIght)

    void Start() override;
    void Update() override;

    engine::Ref<engine::GameObject> cam, cloud1, cloud2;
};

class Cloud_Randomizer : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Template>> Clouds;  // two cloud templates
    float MaxLeftDistance = 0, MaxRightDistance = 0;
    bool CheckRightLimits = false, CheckLeftLimits = false;
    float seed = 0;
    ENGINE_FIELDS(Clouds, MaxLeftDistance, MaxRightDistance, CheckRightLimits, CheckLeftLimits)

    void Start() override;
    void Update() override;

    engine::Ref<engine::GameObject> cloud1, cloud2;

private:
    void SetX(float x);
};

// Turns about y with the camera's x: angle = camera x * m_rotationSpeed + m_fromAngle.
class RotationParalax : public engine::Component {
public:
    float m_fromAngle = -75;
    float m_rotationSpeed = 1;
    ENGINE_FIELDS(m_fromAngle, m_rotationSpeed)

    void Start() override;
    void Update() override;

    engine::Ref<engine::Transform> m_cameraParent;
};

// The two cloud instances of a cloud pair under `parent`; a list shorter than two logs once and
// gives what there is.
void InstanceCloudPair(const std::vector<std::shared_ptr<engine::Template>>& clouds, engine::Component& owner,
                       engine::Ref<engine::GameObject>& first, engine::Ref<engine::GameObject>& second);

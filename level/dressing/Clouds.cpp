/*
 * Places cloud pairs and turns a backdrop according to the camera's x. Paralax and
 * Cloud_Randomizer both create their clouds in Start through InstanceCloudPair and draw a random
 * x; Paralax then recomputes its positions every frame, while Cloud_Randomizer moves its pair only
 * when a limit flag is set. The camera is looked up once, in Start, and without one the parallax
 * updates do nothing.
 */
#include "level/dressing/Clouds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"

namespace {

engine::Transform* MainCamera() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? &camera->GetTransform() : nullptr;
}

void MoveTo(const engine::Ref<engine::GameObject>& object, const engine::Vector3& at) {
    if (engine::GameObject* o = object.Get()) o->GetTransform().SetPosition(at);
}

}  // namespace

void InstanceCloudPair(const std::vector<std::shared_ptr<engine::Template>>& clouds, engine::Component& owner,
                       engine::Ref<engine::GameObject>& first, engine::Ref<engine::GameObject>& second) {
    if (clouds.size() < 2)
        engine::Log::Error(owner.GetGameObject().Path(), ": a cloud pair lists ", clouds.size(),
                           " cloud templates; give its Clouds two");
    engine::Transform* parent = &owner.GetTransform();
    // A missing or null template leaves its Ref as it was, and the users skip an empty one.
    if (clouds.size() > 0 && clouds[0]) first = engine::Ref<engine::GameObject>(engine::Instantiate(clouds[0], parent));
    if (clouds.size() > 1 && clouds[1]) second = engine::Ref<engine::GameObject>(engine::Instantiate(clouds[1], parent));
}

void Paralax::Start() {
    if (engine::Transform* camera = MainCamera()) cam = engine::Ref<engine::GameObject>(&camera->GetGameObject());
    InstanceCloudPair(Clouds, *this, cloud1, cloud2);
    seed = engine::Random::Range(MaxCLoudLeft, MaxCloudRIght);
    // An object at x 10 with a draw of 3 starts its clouds from 13.
    startpos = GetTransform().Position().x + seed;
}

void Paralax::Update() {
    const engine::GameObject* camera = cam.Get();
    if (!camera) return;
    const float x = camera->GetTransform().Position().x;
    const engine::Vector3 self = GetTransform().Position();
    // With startpos 13, a camera at x 20 and an effect of 0.5 the cloud stands at 23. It takes
    // height and depth from this object, whereas the second cloud keeps its own.
    MoveTo(cloud1, {x * FirstCloudparallaxEffect + startpos, self.y, self.z});
    if (engine::GameObject* c = cloud2.Get()) {
        const engine::Vector3 own = c->GetTransform().Position();
        c->GetTransform().SetPosition({x * SecondCloudparallaxEffect + startpos, own.y, own.z});
    }
}

void Cloud_Randomizer::SetX(float x) {
    for (const engine::Ref<engine::GameObject>* cloud : {&cloud1, &cloud2}) {
        if (engine::GameObject* c = cloud->Get()) {
            engine::Vector3 p = c->GetTransform().Position();
            p.x = x;
            c->GetTransform().SetPosition(p);
        }
    }
}

void Cloud_Randomizer::Start() {
    seed = engine::Random::Range(MaxLeftDistance, MaxRightDistance);
    InstanceCloudPair(Clouds, *this, cloud1, cloud2);
    SetX(seed);
}

void Cloud_Randomizer::Update() {
    if (CheckRightLimits) SetX(MaxLeftDistance);
    // Runs last, so with both flags set the pair ends at MaxRightDistance.
    if (CheckLeftLimits) SetX(MaxRightDistance);
}

void RotationParalax::Start() { m_cameraParent = engine::Ref<engine::Transform>(MainCamera()); }

void RotationParalax::Update() {
    const engine::Transform* camera = m_cameraParent.Get();
    if (!camera) return;
    engine::Vector3 angles = GetTransform().EulerAngles();
    // Set outright from the camera's x, so no error builds up: at x 30 the default values give -45
    // degrees. The other two angles are kept.
    angles.y = camera->Position().x * m_rotationSpeed + m_fromAngle;
    GetTransform().SetEulerAngles(angles);
}

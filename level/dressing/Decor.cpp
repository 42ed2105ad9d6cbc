/*
 * Small independent behaviours for props and characters: particles on touch, facing the hero or
 * the camera, random animator values and rotations, hovering, spinning, colour cycling and extra
 * gravity. The hovers and the colour are computed from elapsed time rather than added up frame by
 * frame, so they do not drift with the frame rate. Those that need another component or object do
 * nothing while it is absent.
 */
#include "level/dressing/Decor.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "level/dressing/HeroModel.h"

void TriggerEnterParticles::OnTriggerEnter(engine::Collider& other) { Touched(other.GetGameObject()); }

void TriggerEnterParticles::Touched(const engine::GameObject& other) {
    if (!particles) return;
    // Both layer numbers are looked up once, at the first touch with particles set, and shared by
    // all instances.
    static const int ground = engine::Layers::NameToLayer("Default");
    static const int environment = engine::Layers::NameToLayer("Environment");
    const int layer = other.Layer();
    if (layer != ground && layer != environment) return;
    const engine::Transform& t = GetTransform();
    engine::Instantiate(particles.get(), t.Position(), t.Rotation());
}

void LookAtPlayer::Update() {
    if (!_player) {
        // Searched for again each frame until a hero with a HeroModel turns up, so he may appear
        // after this object.
        if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player")) _player = engine::Ref<HeroModel>(hero->GetComponent<HeroModel>());
        if (!_player) return;
    }
    if (const engine::Transform* model = _player->GetCharacter()) GetTransform().LookAt(model->Position(), vector);
}

void Billboard::Start() { cam = engine::Ref<engine::Camera>(engine::Camera::Main()); }

void Billboard::LateUpdate() {
    // In LateUpdate, so that camera moves made in this frame's Update are already in.
    if (const engine::Camera* camera = cam.Get()) GetTransform().LookAt(camera->GetTransform().Position(), _up);
}

void RandomAnimatorParameter::OnEnable() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetInteger("RandomPosition", engine::Random::Range(0, 100));
}

void Random_Anim_Generator::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // Drawn anew at every update of the state, so how soon a given value comes up depends on the
    // frame rate.
    animator.SetInteger("Chance_To_Idle", engine::Random::Range(0, 501));
}

void Random_Anim_Generator::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.SetFloat("RunPoseVariation", engine::Random::Range(0.0f, 0.2f));
}

void Random_Anim_Generator::OnStateMachineEnter(engine::Animator& animator, int) {
    animator.SetInteger("CostumeChange", engine::Random::Range(0, 100));
}

void RandomizeRotation::Start() {
    const float t = engine::Random::Range(0.0f, 1.0f);
    // One draw serves all three axes, so the result lies on the line from min to max: (0, 0, 0) to
    // (10, 90, 0) at 0.5 gives (5, 45, 0).
    GetTransform().SetLocalEulerAngles(min + (max - min) * t);
}

// Whole quarter turns: a draw of 3 turns the object by 270 degrees.
void RotateObject::Start() { GetTransform().Rotate({0, 90.0f * float(engine::Random::Range(0, 4)), 0}, true); }

float ConstantHover::Height(double time, float magnitude, float amplitude, float offset) {
    // magnitude is the height and amplitude the speed in radians per second: 0.5 and 2 swing 0.5
    // up and down about every 3.14 s.
    return float(std::sin(time * amplitude + offset)) * magnitude;
}

void ConstantHover::Start() { startPos = GetTransform().Position(); }

void ConstantHover::Update() {
    // Always measured from startPos, so a move made by other code is overwritten at the next
    // frame.
    GetTransform().SetPosition(startPos + engine::Vectors::Up * Height(engine::Time::Elapsed(), magnitude, amplitude, offset));
}

void ConstantLocalHover::Start() { startPos = GetTransform().LocalPosition(); }

void ConstantLocalHover::Update() {
    // In local space, so the object still travels with its parent while it hovers.
    GetTransform().SetLocalPosition(startPos + engine::Vectors::Up * Height(engine::Time::Elapsed(), magnitude, amplitude, offset));
}

void ConstantRotation::Update() {
    // Unscaled time keeps the object turning while the game's time scale is 0.
    const float dt = ignoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    GetTransform().Rotate(rotation * dt);
}

engine::Color ConstantUVColor::ColorAt(double time, const engine::Color& from, const engine::Color& to, float duration) {
    // Also keeps the divisions below from a zero duration.
    if (duration <= 0) return from;
    // PingPong: 0 up to duration and back down every 2 * duration.
    const double phase = std::fmod(std::max(time, 0.0), 2.0 * duration);
    // With a duration of 2, a time of 3 is on the way back: (4 - 3) / 2 gives 0.5.
    const double t = (phase <= duration ? phase : 2.0 * duration - phase) / duration;
    return from + (to - from) * float(t);
}

void ConstantUVColor::Start() { rend = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>()); }

void ConstantUVColor::Update() {
    if (engine::Renderer* r = rend.Get()) r->GetMaterial().SetColorProperty(ColorAt(engine::Time::Elapsed(), colorStart, colorEnd, duration));
}

void AdditionalGravity::Start() { _body = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>()); }

void AdditionalGravity::FixedUpdate() {
    engine::Rigidbody* body = _body.Get();
    if (!body || !body->useGravity) return;
    // Every step of every body: a trace for debugging, never the normal log.
    engine::Log::Debug("add force");
    // Acceleration mode ignores the mass, so light and heavy bodies gain the same speed. It acts
    // for one physics step and so must be added at each.
    body->AddForce(additionalForce, engine::ForceMode::Acceleration);
}

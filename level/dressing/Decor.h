#pragma once
// Small decor behaviours of the patterns and the scene: props that hover, spin, face the camera or
// the hero, take a random pose or turn, pulse their colour, and a puff of particles where
// something lands. None affects play. Draws use the engine's unseeded source; time is the scaled
// game time, so hovering and pulses slow down with the game.
#include <memory>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

class HeroModel;

// A puff where something lands on its trigger.
class TriggerEnterParticles : public engine::Component, public engine::CollisionCallbacks {
public:
    std::shared_ptr<engine::Template> particles;
    ENGINE_FIELDS(particles)
    void OnTriggerEnter(engine::Collider& other) override;
    // Only objects on the layers "Default" and "Environment" make a puff, at every contact.
    void Touched(const engine::GameObject& other);
};

// Faces the hero's model, with `vector` as up.
class LookAtPlayer : public engine::Component {
public:
    engine::Vector3 vector{0, 1, 0};
    ENGINE_FIELDS(vector)
    void Update() override;

private:
    engine::Ref<HeroModel> _player;
};

// Faces the main camera after each frame's updates.
class Billboard : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;
    void SetReference(const engine::Vector3& up) { _up = up; }

    engine::Ref<engine::Camera> cam;

private:
    engine::Vector3 _up{0, 1, 0};
};

// Sets the animator's "RandomPosition" to a draw from 0 to 99 each time it is enabled.
class RandomAnimatorParameter : public engine::Component {
public:
    void OnEnable() override;
};

// On an animator state: "Chance_To_Idle" (0..500) each update of the state, "RunPoseVariation"
// (0..0.2) when it is left, "CostumeChange" (0..99) when its state machine is entered.
class Random_Anim_Generator : public engine::StateMachineBehaviour {
public:
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateMachineEnter(engine::Animator& animator, int layer) override;
};

// A random local rotation between `min` and `max` (Euler degrees, one draw for all three axes).
class RandomizeRotation : public engine::Component {
public:
    engine::Vector3 min{0, 0, 0}, max{0, 0, 0};
    ENGINE_FIELDS(min, max)
    void Start() override;
};

// A quarter turn about the world up axis, 0 to 3 times, after its own rotation.
class RotateObject : public engine::Component {
public:
    void Start() override;
};

// Bobs up and down about where it started: up * sin(time * amplitude + offset) * magnitude.
class ConstantHover : public engine::Component {
public:
    float magnitude = 1, amplitude = 1, offset = 0;
    engine::Vector3 startPos{0, 0, 0};
    ENGINE_FIELDS(magnitude, amplitude, offset)
    void Start() override;
    void Update() override;
    static float Height(double time, float magnitude, float amplitude, float offset);
};

// The same about its local position.
class ConstantLocalHover : public ConstantHover {
public:
    ENGINE_FIELDS(magnitude, amplitude, offset)
    void Start() override;
    void Update() override;
};

// Turns by `rotation` degrees per second about its own axes.
class ConstantRotation : public engine::Component {
public:
    engine::Vector3 rotation{0, 0, 0};
    bool ignoreTimeScale = false;  // turns at real speed in slow motion
    ENGINE_FIELDS(rotation, ignoreTimeScale)
    void Update() override;
};

// Its renderer's colour swings from colorStart to colorEnd and back every 2 * duration seconds.
class ConstantUVColor : public engine::Component {
public:
    engine::Color colorStart{1, 0, 0, 1}, colorEnd{0, 1, 0, 1};
    float duration = 1;
    ENGINE_FIELDS(colorStart, colorEnd, duration)
    void Start() override;
    void Update() override;
    static engine::Color ColorAt(double time, const engine::Color& from, const engine::Color& to, float duration);

    engine::Ref<engine::Renderer> rend;
};

// Pulls its body by `additionalForce` as an acceleration (whatever its mass) each physics step
// while the body uses gravity.
class AdditionalGravity : public engine::Component {
public:
    engine::Vector3 additionalForce{0, 0, 0};
    ENGINE_FIELDS(additionalForce)
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> _body;
};

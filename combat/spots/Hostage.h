#pragma once
// A captive in a pattern: a threat of one hit point that the hero must not shoot. Killed by a
// bullet, a killing explosion or a falling prop, it becomes a ragdoll, says its death line, hides
// its call for help and raises OnHostageKilled once; the game controller fails the level on it.
// The figure holds its pose with simulated bodies without gravity until then.
//
// Names the template provides: the child "Model" with the bodies ("Head", "Spine_2"); an animator
// on the hostage's own object (trigger "Hostage", the captive pose) and one on `assets` ("Help").
#include <memory>

#include "combat/core/Threat.h"
#include "combat/enemies/ModelVariations.h"
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/render/Renderer.h"
#include "foundation/SoundEffect.h"
#include "level/modifiers/IHostage.h"

class Hostage : public Threat, public IHostage {
public:
    static inline engine::Event<Hostage*> OnHostageKilled;
    static constexpr float kShotImpulse = 150;       // along the bullet, on the hit body
    static constexpr float kIgnorePropDelay = 0.2f;  // unscaled seconds before a prop passes through

    engine::Ref<engine::Animator> _animator;         // on the hostage's own object
    engine::Ref<engine::Transform> _model;           // holds the ragdoll bodies
    engine::Ref<engine::MeshRenderer> meshRenderer;  // the body; every part shares its material
    engine::Ref<engine::GameObject> assets;          // the call for help, with its own animator
    std::shared_ptr<SoundEffect> hostageDeathVoice;  // optional
    ENGINE_FIELDS_BASE(Threat, _animator, _model, meshRenderer, assets, hostageDeathVoice)

    void Awake() override;
    void Start() override;

    void OnShot(Projectile& projectile, engine::Collider& collider, bool dd) override;
    void OnExplosion(IExplosion& explosion) override;
    void OnEnvHit(PhysicsEnvironment& prop, const engine::Collision& collision) override;
    // Once: the ragdoll falls, the event, the death voice, the call for help hidden.
    void Kill() override;

    // true sets "Help" on the call for help; false does nothing.
    void ToggleDialog(bool state);
    void EnableRagdoll() { Kill(); }
    // Body material (also when the variant has none: the default), shape, size and hat; the bodies
    // turn simulated without gravity.
    void SetVariant(const ModelVariations::Variant& variant);
    void HideHostage() override { GetGameObject().SetActive(false); }

private:
    template <class Each> void ForEachBody(Each&& each);
};

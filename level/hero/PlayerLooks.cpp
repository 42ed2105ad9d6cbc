/*
 * Looks up the animator and skinned renderer under the model in Init; later calls go through those
 * references and check them before use. A shot animates two rim values on the renderer's material
 * and returns them to a stored resting glow, which Init reads first and LoadVariation reads again
 * after dressing. For a death, EnableRagdoll has to run before ThrowBody or Blast: kinematic
 * bodies ignore forces, and it also zeroes velocities, which would cancel a throw already under
 * way.
 */
#include "level/hero/PlayerLooks.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tweens.h"
#include "foundation/GameResources.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Var.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "level/hero/OutfitDressing.h"
#include "level/hero/Player.h"
#include "screens/UIController.h"

using engine::Color;
using engine::Vector3;

namespace {

constexpr const char* kRimColor = "_ThirdRimColor";
constexpr const char* kRimAmount = "_ThirdRimAmount";

const Color kWhite{1, 1, 1, 1};
const Color kClear{0, 0, 0, 0};
const Color kRed{1, 0, 0, 1};

}  // namespace

void PlayerLooks::Init(engine::Transform* model) {
    _model = model;
    if (!model) return;
    _anim = model->GetComponent<engine::Animator>();
    if (engine::Transform* cube = TransformExtensions::FindDeepChild(*model, "Cube"))
        _renderer = cube->GetGameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (_renderer.Get()) {  // the glow fades back to the outfit material's own rim
        _defaultGlow = RimColor();
        _defaultRimAmount = RimAmount();
    }
}

// ---- shots ----

void PlayerLooks::ShowText(const char* key, const char* fallback, const Color& outline) {
    UIController* ui = UIController::Instance();
    if (!ui) return;
    ui->ShowFloatingText(VorlixKitLocalizedUIText::SafeGetText(key, fallback),
                         GetTransform().Position() + Vector3(0, kTextHeight, 0), kWhite, outline, kTextTime);
}

void PlayerLooks::OnShot() {
    ShowText("pew", "PEW", kClear);
    // Ends a glow still running from the previous shot, so that two sequences never write the same
    // rim values. The new one starts from whatever the material shows now, which avoids a jump
    // during rapid fire.
    _glowSequence.Kill();
    engine::SkinnedMeshRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    const Color fromColor = RimColor();
    const float fromAmount = RimAmount();
    // The tween steps run on later frames, so they hold a Ref and do nothing once this component
    // is gone.
    const engine::Ref<PlayerLooks> self(this);
    // Builds one step function that blends colour and amount together for t from 0 to 1. Fading
    // from 0.2 to a resting amount of 0, t = 0.5 gives 0.2 + (0 - 0.2) * 0.5 = 0.1.
    auto leg = [self](Color c0, float a0, Color c1, float a1) {
        return [self, c0, a0, c1, a1](float t) {
            if (PlayerLooks* looks = self.Get()) looks->SetRim(glm::mix(c0, c1, t), a0 + (a1 - a0) * t);
        };
    };
    _glowSequence = engine::Tweens::NewSequence();
    _glowSequence.Append(engine::Tweens::FromTo(leg(fromColor, fromAmount, kShotGlow, kShotRimAmount), 0.0f, 1.0f, kGlowIn)
                             .SetEase(engine::Ease::OutCubic))
        .Append(engine::Tweens::FromTo(leg(kShotGlow, kShotRimAmount, _defaultGlow, _defaultRimAmount), 0.0f, 1.0f,
                                       kGlowOut))
        .SetTarget(renderer);
}

void PlayerLooks::OnNoAmmo() { ShowText("no_ammo", "NO AMMO", kRed); }

void PlayerLooks::SetRim(const Color& color, float amount) {
    engine::SkinnedMeshRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    engine::Material& material = renderer->GetMaterial();
    material.SetColor(kRimColor, color);
    material.SetFloat(kRimAmount, amount);
}

float PlayerLooks::RimAmount() const {
    engine::SkinnedMeshRenderer* renderer = _renderer.Get();
    return renderer ? renderer->GetMaterial().GetFloat(kRimAmount, 0) : 0;
}

Color PlayerLooks::RimColor() const {
    engine::SkinnedMeshRenderer* renderer = _renderer.Get();
    return renderer ? renderer->GetMaterial().GetColor(kRimColor, {0, 0, 0, 1}) : Color(0, 0, 0, 1);
}

// ---- outfit ----

void PlayerLooks::LoadVariation() {
    const auto outfit = Unlocks::Outfit(Var::GetCharacterVariant());
    engine::SkinnedMeshRenderer* dressed = OutfitDressing::Dress(GetGameObject(), outfit, "Player");
    // The renderer found below "Cube" in Init keeps priority; the dressed one only fills in when
    // that search found nothing.
    if (!_renderer.Get()) _renderer = dressed;
    if (_renderer.Get()) {
        _defaultGlow = RimColor();
        _defaultRimAmount = RimAmount();
    }
    // Raised last, so listeners run with the outfit already on and the resting glow updated.
    Player::OnOutfitChange.Invoke(outfit);
}

// ---- death ----

void PlayerLooks::EnableRagdoll() {
    if (engine::Transform* model = _model.Get())
        for (engine::Rigidbody* body : model->GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
            // Kinematic goes off first, so that the zero velocity applies to a simulated body and
            // the fall starts from rest.
            body->isKinematic = false;
            body->SetVelocity({0, 0, 0});
        }
    // An animator left running would keep posing the bones against the physics.
    if (engine::Animator* anim = _anim.Get()) anim->SetEnabled(false);
}

void PlayerLooks::ThrowBody(const Vector3& forward) {
    engine::Transform* model = _model.Get();
    engine::Transform* spine = model ? TransformExtensions::FindDeepChild(*model, "Spine_2") : nullptr;
    engine::Rigidbody* body = spine ? spine->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) {
        engine::Log::Error("The hero '", GetGameObject().Path(), "' has no body \"Spine_2\" to throw");
        return;
    }
    // An impulse changes velocity by force over mass: with a unit-length forward, a body of mass
    // 10 gains 15 units per second. A longer vector throws harder, as nothing normalises it here.
    body->AddForce(forward * kShotImpulse, engine::ForceMode::Impulse);
}

// Pushes each body under the model, inactive ones included, with a reach wider than the given
// radius: 4 becomes 5.
void PlayerLooks::Blast(const Vector3& position, float power, float radius) {
    if (engine::Transform* model = _model.Get())
        for (engine::Rigidbody* body : model->GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true))
            body->AddExplosionForce(power, position, radius * kExplosionRadiusScale, kExplosionUpwards);
}

#pragma once
// The hero's looks: his outfit and its rim glow, the floating "PEW" and "NO AMMO" texts, and his
// death as a ragdoll. The hero (Player) owns the run, the aim and the magazine and forwards to
// this component what shows on his body; it sits on the hero's object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Tween.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

class PlayerLooks : public engine::Component {
public:
    // The glow of a shot: to yellow at 0.2 in 0.001 s, back in 0.2 s (scaled time).
    static inline const engine::Color kShotGlow{1, 0.92f, 0.016f, 1};
    static constexpr float kShotRimAmount = 0.2f;
    static constexpr float kGlowIn = 0.001f;
    static constexpr float kGlowOut = 0.2f;
    static constexpr float kTextHeight = 0.5f;  // above the hero
    static constexpr float kTextTime = 0.2f;
    static constexpr float kShotImpulse = 150;  // on "Spine_2" when an enemy bullet kills him
    static constexpr float kExplosionRadiusScale = 1.25f;
    static constexpr float kExplosionUpwards = 2.5f;

    // The model "Character" (its animator and the outfit's renderer below "Cube").
    void Init(engine::Transform* model);

    // A shot: the "PEW" text and the rim glow. The empty click's "NO AMMO" text.
    void OnShot();
    void OnNoAmmo();
    float RimAmount() const;
    engine::Color RimColor() const;

    // Puts on the selected outfit (OutfitDressing: the catalogue entry's shape and colour, the
    // attachments on the layer "Player"); the material's rim values become the resting glow.
    // Raises Player::OnOutfitChange.
    void LoadVariation();

    // Every body under the model becomes simulated, still; the animator stops.
    void EnableRagdoll();
    // The ragdoll thrown by a bullet flying along `forward` (on "Spine_2").
    void ThrowBody(const engine::Vector3& forward);
    // The ragdoll caught in an explosion at `position`.
    void Blast(const engine::Vector3& position, float power, float radius);

private:
    void ShowText(const char* key, const char* fallback, const engine::Color& outline);
    void SetRim(const engine::Color& color, float amount);

    engine::Ref<engine::Transform> _model;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::SkinnedMeshRenderer> _renderer;
    engine::Color _defaultGlow{0, 0, 0, 1};
    float _defaultRimAmount = 0;
    engine::Sequence _glowSequence;
};

#pragma once
// The receiver of the animation events of the hero's model: sounds, footsteps (only while the
// hero runs short of the finish, with ground below him), the gun's reload sound and magazine
// drop, and the jump and land effects. An event names its sound or effect by resource path in
// its text parameter ("Audio/Effects/Game/step"); a missing one is skipped.
#include <memory>
#include <string_view>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"

class Player;
class SoundEffect;

class PlayEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    float distanceToGround = 0.1f;  // how far below the hero the ground may be for a footstep
    std::shared_ptr<engine::Template> stepEffect;  // when set, footsteps leave it
    ENGINE_FIELDS(distanceToGround, stepEffect)

    static constexpr float kEffectLife = 2;
    static constexpr float kRayLift = 0.1f;

    void Awake() override;
    void OnAnimationEvent(std::string_view function, const engine::AnimationEventArgs& args) override;

    void Play(SoundEffect* sound);
    // True when the step touched ground (the sound played).
    bool PlayOnGround(SoundEffect* sound);
    void PlayGunReload();
    void DropMagazine();
    void Jump(const engine::Template* effect);
    void Land(const engine::Template* effect) { Jump(effect); }

private:
    engine::Ref<Player> _player;
};

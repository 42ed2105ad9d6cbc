/*
 * Turns animation events, which arrive as a function name and a text parameter, into sounds,
 * effects and gun actions. OnAnimationEvent picks the handler by name and loads the resource for
 * it; unknown names are ignored. The handlers reach the hero through the reference Awake takes
 * from the parents, and look up the gun set anew at each reload sound.
 */
#include "level/hero/PlayEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/physics/Physics.h"
#include "foundation/SoundEffect.h"
#include "level/hero/HeroGun.h"
#include "level/hero/Player.h"

void PlayEvent::Awake() {
    _player = GetComponentInParent<Player>(true);
}

void PlayEvent::OnAnimationEvent(std::string_view function, const engine::AnimationEventArgs& args) {
    const std::string& path = args.stringParameter;
    // Loading waits until a branch calls the lambda, so the one path is read as a sound or as an
    // effect to suit the event. The loaded pointer lives until the handler returns.
    auto sound = [&] { return path.empty() ? nullptr : engine::Resources::Load<SoundEffect>(path); };
    auto effect = [&] { return path.empty() ? nullptr : engine::Resources::Load<engine::Template>(path); };
    if (function == "Play") Play(sound().get());
    else if (function == "PlayOnGround") PlayOnGround(sound().get());
    else if (function == "PlayReloadGun" || function == "PlayGunReload") PlayGunReload();
    else if (function == "DropMagazine") DropMagazine();
    else if (function == "Jump") Jump(effect().get());
    else if (function == "Land") Land(effect().get());
}

void PlayEvent::Play(SoundEffect* sound) {
    if (sound) sound->Play();
}

bool PlayEvent::PlayOnGround(SoundEffect* sound) {
    const Player* hero = _player.Get();
    if (!hero || !hero->CanPlayFootsteps()) return false;
    // The ray starts a little above the feet and is longer by the same amount, so ground level
    // with them is still hit. With both values at 0.1 it is 0.2 long and ends 0.1 below the hero.
    const engine::Vector3 from = hero->GetTransform().Position() + engine::Vector3(0, kRayLift, 0);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, {0, -1, 0}, hit, distanceToGround + kRayLift,
                                  engine::Layers::Mask({"Default", "Environment"})))
        return false;
    Play(sound);
    // A model that leaves steps leaves its outfit's (the hero's add-ons'), or its own when the
    // outfit names none.
    if (stepEffect) {
        std::shared_ptr<engine::Template> effect = hero->GetFootsteps();
        if (!effect) effect = stepEffect;
        // The effect has no parent, so it stays where the foot fell while the hero runs on, and
        // goes after kEffectLife seconds.
        if (engine::GameObject* made = engine::Instantiate(effect.get(), hit.point, engine::Quaternions::Identity, nullptr))
            engine::Destroy(made, kEffectLife);
    }
    return true;
}

void PlayEvent::PlayGunReload() {
    if (HeroGun* weapons = GetComponentInParent<HeroGun>(true)) weapons->PlayReload();
}

void PlayEvent::DropMagazine() {
    if (Player* hero = _player.Get()) hero->DropMag();
}

void PlayEvent::Jump(const engine::Template* effect) {
    const Player* hero = _player.Get();
    if (!hero || !effect) return;
    if (engine::GameObject* made =
            engine::Instantiate(effect, hero->GetTransform().Position(), engine::Quaternions::Identity, nullptr))
        engine::Destroy(made, kEffectLife);
}

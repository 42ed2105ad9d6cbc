#pragma once
// What the path and its modifiers ask of the hero who runs it. The path declares it so that no
// path or modifier file includes the hero; the hero (Player) implements it and hands himself to
// each modifier's OnStart, and a segment's loop rule to PathSegment::OnFinish. Every call is made
// on the main thread, inside the hero's step or a callback it set off.
#include <string_view>

#include "engine/time/Ease.h"

namespace engine {
class Transform;
}
class PathSegment;
class Player;
class Threat;

class Runner {
public:
    virtual ~Runner() = default;

    // ---- the run ----
    // The hero's root object, which the path moves (a finish jump tweens and re-parents it).
    virtual engine::Transform& RunnerTransform() = 0;
    // Moves the current segment index by `value` (a segment's loop).
    virtual void AddToIndex(int value) = 0;
    virtual void SetSpeedMultiplier(float value) = 0;
    // Speed back from half over 0.5 s of scaled time.
    virtual void OnLand() = 0;
    // The end of the path: time scale 1, input ends.
    virtual void Stop() = 0;
    // Walk on without modifiers (after a shop).
    virtual void SetJustMove() = 0;
    virtual void FinishReached(bool next) = 0;
    virtual void CheckPointReached(int checkpoint) = 0;
    // The first base segment from the current one on that carries a checkpoint; null if none.
    virtual PathSegment* GetNextCheckpoint() const = 0;

    // ---- the body (the animator's triggers and floats by name) ----
    virtual void SetTrigger(std::string_view name) = 0;
    virtual void ResetTrigger(std::string_view name) = 0;
    virtual void SetFloat(std::string_view name, float value) = 0;
    virtual void Turn(bool back, float timeLeft, bool setTurned, engine::Ease ease) = 0;
    virtual void SetTurned(bool value) = 0;
    virtual void ToggleSlide(bool on, float angle) = 0;

    // ---- the gun ----
    virtual void EnableShooting(bool enable, bool update) = 0;
    virtual void EnableAiming(bool enable, float time) = 0;
    // The body's spin (degrees about the forward axis), the gun's aim and whether it drives the aim animation.
    virtual void SetRotation(float rotation, float weaponsRotation, bool canAim) = 0;
    virtual void Shoot() = 0;
    virtual void HoldShoot() = 0;
    virtual void Reload() = 0;
    virtual void ReloadAnimation() = 0;
    virtual void LockAutoReload(bool value) = 0;
    // He loses to `threat` (not read): ragdoll, stop, Player::OnDeath; once only.
    virtual void OnLose(Threat* threat) = 0;

    // The hero as a shooting window's enemies aim at him (IEnemySpot::SetPlayer); the modifiers
    // only hand it on.
    virtual Player* AsPlayer() = 0;
};

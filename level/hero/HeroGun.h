#pragma once
// What the hero asks of the gun set in his hands. The level declares it so that the hero never
// includes the guns; the gun set (combat's Weapons) implements it on the hero's object and the
// hero forwards his shots, aim and reloads to it. Without one the hero keeps a plain magazine.
#include <string>
#include <string_view>

namespace engine {
class Animator;
}

class HeroGun {
public:
    virtual ~HeroGun() = default;

    // Equips the stored selected gun, its objects on `layer`, and tells the animator.
    virtual void UpdateWeapon(std::string_view layer, engine::Animator* animator) = 0;
    virtual void Shoot() = 0;    // one trigger pull
    virtual void OnNoAmmo() = 0; // the empty-magazine click
    virtual void Enable(bool on) = 0;  // the aim line and charge effects
    virtual void SetTargetingRotation(float degrees) = 0;  // about the forward axis
    virtual void SwitchTargeting(bool lower) = 0;
    virtual void ToggleSingleGun(bool on) = 0;
    virtual void DropMag() = 0;
    virtual void PlayReload() = 0;
    virtual bool CanReload() const = 0;
    virtual int GetBullets() const = 0;  // the magazine size
    virtual bool IsAutomatic() const = 0;
    virtual float GetShotDelay() const = 0;
    virtual std::string GetCurrentGunId() const = 0;
};

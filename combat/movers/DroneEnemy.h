#pragma once
// A flying gun: it faces the hero, fires or misses on its window's orders, and tumbles down when
// hit, still armed if it survives. Its death is not counted anywhere.
#include "combat/enemies/Enemy.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"

class Gun;

class DroneEnemy : public Enemy {
public:
    engine::Ref<engine::Transform> _offset;  // turned to aim; the gun sits below it
    ENGINE_FIELDS_BASE(Enemy, _offset)

    static constexpr float kShotImpulse = 3;
    static constexpr float kBlastShare = 0.1f;  // of the explosive's power
    static constexpr float kBlastRadiusScale = 1.25f;
    static constexpr float kBlastLift = 2.5f;

    void Start() override;
    void Update() override;
    void OnShot(Projectile& projectile, engine::Collider& collider, bool dd) override;
    void OnExplosion(IExplosion& explosion) override;
    void OnEnvHit(PhysicsEnvironment& prop, const engine::Collision& collision) override;
    void Shoot(bool miss) override;
    void Miss(const engine::Vector3& offset) override;
    bool HasGun() const override { return false; }  // never makes its spot deadly
    virtual bool IsDeadly() const { return IsAlive(); }
    Gun* GetGun() const { return _gun.Get(); }

private:
    // Gravity on and the first collider solid: it falls.
    void Fall();

    engine::Ref<Gun> _gun;
};

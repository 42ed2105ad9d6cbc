#pragma once
// The shootable props besides the explosives: laser traps that kill the hero in their beams until a
// shot switches them off, arrow boxes that fire their loaded arrows when shot (and may reload),
// props whose breaking drops a hanging load with its riders, and the thud of a body part.
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "combat/spots/EnemySpot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "foundation/SoundEffect.h"
#include "level/modifiers/Hittable.h"

namespace engine {
class Animator;
class BoxCollider;
}  // namespace engine

// One beam of a laser trap: its lines, its end marker and its box trigger.
class LaserBeam : public engine::Component, public engine::CollisionCallbacks {
public:
    static constexpr float kThickness = 0.15f;

    void Awake() override;
    void Setup(const engine::Vector3& direction, float length);
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::BoxCollider> _box;
};

class LaserTrap : public Hittable {
public:
    bool Up = false, Down = false, Left = false, Right = false;
    float lenght = 2;
    std::shared_ptr<engine::Template> beam;  // carries a LaserBeam
    ENGINE_FIELDS_BASE(Hittable, Up, Down, Left, Right, lenght, beam)

    void Awake() override;
    void Start() override;
    bool OnHit(Projectile& projectile) override;
    std::string_view KindName() const override { return "LaserTrap"; }
    void ShutDown();
    bool IsOn() const { return _on; }

private:
    engine::Ref<engine::Transform> upTransform, downTransform, leftTransform, rightTransform;
    bool _on = true;
};

class ArrowShooter : public Hittable {
public:
    float dmg = 5;
    std::shared_ptr<SoundEffect> hitBox;
    bool reloadable = false;
    float reloadTime = 1;
    ENGINE_FIELDS_BASE(Hittable, dmg, hitBox, reloadable, reloadTime)

    void Awake() override;
    void Start() override;
    bool OnHit(Projectile& projectile) override;
    std::string_view KindName() const override { return "ArrowShooter"; }
    void Reload();
    int LoadedCount() const { return int(_projectiles.size()); }

private:
    void SetButtonColor(const engine::Color& color);
    static void SetArrowColliders(Projectile& arrow, bool enabled);

    std::vector<engine::Ref<Projectile>> _projectiles;
    // A hidden spare of each arrow's object, with whether that arrow was active.
    std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> _reloadCopy;
    engine::Ref<engine::Animator> _buttonPressAnim;
    engine::Ref<engine::MeshRenderer> _button;
};

// A hanging load: no gravity until it is let go; its riders' spots are given up as it falls.
class Hanger : public engine::Component {
public:
    std::vector<engine::Ref<EnemySpot>> targetEnemies;  // spots whose enemies fall with it
    std::vector<engine::Ref<engine::Rigidbody>> makeNonKinematic;
    std::shared_ptr<SoundEffect> unhangSound;
    ENGINE_FIELDS(targetEnemies, makeNonKinematic, unhangSound)

    void Awake() override;
    void Unhang();
    void ToggleRB(bool gravity);
    bool IsHanging() const { return !_fallen; }

private:
    engine::Ref<engine::Rigidbody> _rb;
    bool _fallen = false;
};

class Destroyable : public Hittable {
public:
    static constexpr float kEffectLife = 2;

    engine::Ref<Hanger> hanger;
    engine::Ref<engine::MeshRenderer> connector;  // shown when it breaks
    std::shared_ptr<engine::Template> destroyEffect;
    engine::Ref<engine::Transform> effectPosition;
    ENGINE_FIELDS_BASE(Hittable, hanger, connector, destroyEffect, effectPosition)

    bool OnHit(Projectile& projectile) override;
    std::string_view KindName() const override { return "Destroyable"; }
    void Detatch();
};

// A body part that thuds when it strikes the ground hard.
class HeadHit : public engine::Component, public engine::CollisionCallbacks {
public:
    static constexpr float kMinSpeed = 5;

    std::shared_ptr<SoundEffect> headCollision;
    ENGINE_FIELDS(headCollision)

    void OnCollisionEnter(const engine::Collision& collision) override;
};

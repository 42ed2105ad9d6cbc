/*
 * Switches lasers off, fires arrows and drops hanging loads in answer to projectile hits. An OnHit
 * marks the prop done, sends the hit event and then does the prop's own work, while LaserBeam and
 * HeadHit answer physics callbacks instead. References to other parts are gathered in Awake or
 * Start, or set as fields, and are checked at each use, so an absent part is skipped. LaserTrap,
 * ArrowShooter and Hanger keep state that makes a repeated hit or call do little or nothing.
 */
#include "combat/traps/Traps.h"

#include "combat/core/Projectile.h"
#include "combat/hazards/DestroyableIndicator.h"
#include "combat/hazards/HazardLog.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tweens.h"
#include "foundation/Utilities.h"
#include "level/hero/Player.h"

namespace {

// Red while arrows are loaded, green once they have flown.
const engine::Color kLoaded{1, 0, 0, 1}, kFired{0, 1, 0, 1};

// The indicator is looked up among the owner's children, and a prop without one is skipped.
// Destroyable calls this before it destroys its own object, which the indicator hangs under.
void SaveHint(const engine::Component& owner) {
    if (DestroyableIndicator* hint = owner.GetComponentInChildren<DestroyableIndicator>()) hint->Save();
}

}  // namespace

// ---- laser ----

void LaserBeam::Awake() { _box = engine::Ref<engine::BoxCollider>(GetComponentInChildren<engine::BoxCollider>()); }

// Awake must have run first, as it fills _box; without a box the lines and the end marker are
// still placed and the trigger step is skipped.
void LaserBeam::Setup(const engine::Vector3& direction, float length) {
    // For a beam of length 2 pointing left, v is (-2, 0, 0): each line runs from zero to there,
    // and the end marker sits at the same point.
    const engine::Vector3 v = direction * length;
    for (engine::LineRenderer* line : GetGameObject().GetComponentsInChildren<engine::LineRenderer>()) {
        line->SetPositionCount(2);
        line->SetPosition(0, {0, 0, 0});
        line->SetPosition(1, v);
    }
    if (engine::Transform* ending = GetTransform().Find("Ending")) ending->SetLocalPosition(v);
    // A downward or leftward beam has a negative size along it; the box takes its magnitude.
    if (engine::BoxCollider* box = _box.Get()) {
        box->size = v + engine::Vector3(kThickness);
        box->center = v * 0.5f;
    }
}

// The search goes from the collider to its rigidbody and then up to a Player, so a limb with its
// own body still leads to the hero it belongs to. A collider without a rigidbody is ignored.
void LaserBeam::OnTriggerEnter(engine::Collider& other) {
    if (!Projectile::CheckLayer(other, "Player")) return;
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    if (Player* hero = body->GetComponentInParent<Player>()) hero->OnTouchLaser();
}

// The first child must hold the anchors, named N, S, W and E for up, down, left and right. If it
// or a name is missing, that Ref stays empty, and Start and ShutDown pass over the side.
void LaserTrap::Awake() {
    if (GetTransform().ChildCount() == 0) return;
    engine::Transform& anchors = *GetTransform().GetChild(0);
    upTransform = engine::Ref<engine::Transform>(anchors.Find("N"));
    downTransform = engine::Ref<engine::Transform>(anchors.Find("S"));
    leftTransform = engine::Ref<engine::Transform>(anchors.Find("W"));
    rightTransform = engine::Ref<engine::Transform>(anchors.Find("E"));
}

void LaserTrap::Start() {
    if (!beam || !_on) return;  // switched off before it started: it never lights
    const struct {
        bool on;
        engine::Transform* anchor;
        engine::Vector3 direction;
    } beams[] = {{Up, upTransform.Get(), {0, 1, 0}},
                 {Down, downTransform.Get(), {0, -1, 0}},
                 {Left, leftTransform.Get(), {-1, 0, 0}},
                 {Right, rightTransform.Get(), {1, 0, 0}}};
    for (const auto& b : beams) {
        if (!b.on || !b.anchor) continue;
        // The beam becomes a child of its anchor, which is how ShutDown finds it again.
        engine::GameObject* made = engine::Instantiate(beam.get(), b.anchor);
        if (LaserBeam* laser = made ? made->GetComponent<LaserBeam>() : nullptr) laser->Setup(b.direction, lenght);
    }
}

// A hit after the beams are out still sends the event and returns true, but ShutDown does its work
// just the first time.
bool LaserTrap::OnHit(Projectile& projectile) {
    done = true;
    SendOnHitEvent(&projectile);
    ShutDown();
    return true;
}

// Clears whatever hangs under the four anchors instead of keeping a list of beams, so another
// object parented there goes too.
void LaserTrap::ShutDown() {
    if (!_on) return;
    _on = false;
    for (engine::Transform* anchor : {upTransform.Get(), downTransform.Get(), leftTransform.Get(), rightTransform.Get()}) {
        if (!anchor) continue;
        for (int i = 0; i < anchor->ChildCount(); ++i) engine::Destroy(&anchor->GetChild(i)->GetGameObject());
    }
    SaveHint(*this);
    LogWentOff(*this);
}

// ---- arrows ----

// A loaded arrow is a prop until it flies: from the moment it is made it strikes nothing it lies
// against (its own box, or another pattern's geometry while the level is laid out).
void ArrowShooter::Awake() {
    for (Projectile* arrow : GetGameObject().GetComponentsInChildren<Projectile>()) SetArrowColliders(*arrow, false);
}

// Collects the loaded arrows and, for a reloadable box, makes one hidden spare of each. The spares
// are made now because OnHit sends the arrows themselves away, which leaves Reload nothing else to
// copy.
void ArrowShooter::Start() {
    _buttonPressAnim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (engine::Transform* button = GetTransform().Find("Arrow_Box_Button"))
        _button = engine::Ref<engine::MeshRenderer>(button->GetGameObject().GetComponent<engine::MeshRenderer>());
    for (Projectile* arrow : GetGameObject().GetComponentsInChildren<Projectile>()) {
        _projectiles.emplace_back(arrow);
        if (!reloadable) continue;
        engine::GameObject* spare = engine::Instantiate(&arrow->GetGameObject(), arrow->GetTransform().Parent());
        if (!spare) continue;
        spare->GetTransform().SetLocalPositionAndRotation(arrow->GetTransform().LocalPosition(),
                                                          arrow->GetTransform().LocalRotation());
        spare->SetActive(false);
        // The spare is inactive, so the arrow's own active flag is kept beside it for Reload to
        // restore.
        _reloadCopy.emplace_back(spare, arrow->GetGameObject().ActiveSelf());
    }
}

void ArrowShooter::SetArrowColliders(Projectile& arrow, bool enabled) {
    for (engine::Collider* collider : arrow.GetGameObject().GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(enabled);
}

bool ArrowShooter::OnHit(Projectile& projectile) {
    done = true;
    if (hitBox) hitBox->Play();
    // An emptied box, whether waiting for its reload or fired for good, just plays its sound.
    // Returning here also keeps a second hit from starting another reload timer.
    if (_projectiles.empty()) return true;
    SendOnHitEvent(&projectile);
    for (const engine::Ref<Projectile>& ref : _projectiles) {
        Projectile* arrow = ref.Get();
        if (!arrow) continue;
        // The arrow is made dynamic, moved to its flying layer and given its colliders before
        // Shoot launches it along its own forward axis. It then leaves its parent, so the box no
        // longer carries it.
        if (engine::Rigidbody* body = arrow->GetGameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = false;
        Utilities::SetLayer(arrow->GetGameObject(), "Projectile");
        SetArrowColliders(*arrow, true);
        arrow->Shoot(arrow->GetGameObject(), arrow->GetTransform().Forward(), &GetGameObject(), dmg);
        arrow->GetTransform().SetParent(nullptr, true);
        if (engine::Animator* anim = _buttonPressAnim.Get()) anim->SetTrigger("Button_Press");
    }
    SetButtonColor(kFired);
    _projectiles.clear();
    LogWentOff(*this);
    SaveHint(*this);
    if (reloadable) engine::Tweens::DelayedCall(reloadTime, [this] { Reload(); }).SetTarget(this);
    return true;
}

// Copies each spare instead of using it up, so the box can reload again and again. A spare that is
// gone is passed over, and the box then loads fewer arrows.
void ArrowShooter::Reload() {
    std::vector<engine::Ref<Projectile>> loaded;
    for (const auto& [ref, active] : _reloadCopy) {
        engine::GameObject* spare = ref.Get();
        if (!spare) continue;
        engine::GameObject* arrow = engine::Instantiate(spare, spare->GetTransform().Parent());
        if (!arrow) continue;
        arrow->GetTransform().SetLocalPositionAndRotation(spare->GetTransform().LocalPosition(),
                                                          spare->GetTransform().LocalRotation());
        arrow->SetActive(active);
        if (Projectile* p = arrow->GetComponent<Projectile>()) loaded.emplace_back(p);
    }
    SetButtonColor(kLoaded);
    _projectiles = std::move(loaded);
    Reset();
}

void ArrowShooter::SetButtonColor(const engine::Color& color) {
    engine::MeshRenderer* button = _button.Get();
    if (!button) return;
    // The renderer's present block is read first so that its other overrides survive the colour
    // change.
    engine::MaterialPropertyBlock block = button->GetPropertyBlock();
    block.SetColor("_Color", color);
    button->SetPropertyBlock(block);
}

// ---- hanging props ----

void Hanger::Awake() {
    _rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    ToggleRB(false);
}

void Hanger::ToggleRB(bool gravity) {
    if (engine::Rigidbody* body = _rb.Get()) body->useGravity = gravity;
}

// Works once: if two props name the same hanger, the first to break drops the load and the second
// finds it fallen.
void Hanger::Unhang() {
    if (_fallen) return;
    _fallen = true;
    GetTransform().SetParent(nullptr, true);
    ToggleRB(true);
    if (unhangSound) unhangSound->Play();
    for (const engine::Ref<EnemySpot>& ref : targetEnemies)
        if (EnemySpot* spot = ref.Get()) spot->Deactivate();
    // Both switches are needed: a kinematic body ignores forces, and gravity may be off, as it is
    // for the hanger's own body while it hangs.
    for (const engine::Ref<engine::Rigidbody>& ref : makeNonKinematic)
        if (engine::Rigidbody* body = ref.Get()) {
            body->isKinematic = false;
            body->useGravity = true;
        }
}

// Returns false, unlike the laser trap and the arrow box. The event goes out before Detatch
// destroys the object.
bool Destroyable::OnHit(Projectile& projectile) {
    done = true;
    SendOnHitEvent(&projectile);
    Detatch();
    return false;
}

void Destroyable::Detatch() {
    if (destroyEffect) {
        // Without an effect point the prop's own position serves. The effect gets no parent, so it
        // outlives the prop until kEffectLife has passed.
        const engine::Transform* at = effectPosition.Get();
        const engine::Vector3 position = at ? at->Position() : GetTransform().Position();
        if (engine::GameObject* effect =
                engine::Instantiate(destroyEffect.get(), position, engine::Quaternion(1, 0, 0, 0), nullptr))
            engine::Destroy(effect, kEffectLife);
    }
    if (engine::MeshRenderer* shown = connector.Get()) shown->SetEnabled(true);
    if (Hanger* load = hanger.Get()) load->Unhang();
    SaveHint(*this);
    LogWentOff(*this);
    engine::Destroy(&GetGameObject());
}

void HeadHit::OnCollisionEnter(const engine::Collision& collision) {
    // The limit itself is silent: a relative speed of 5 makes no sound, 5.1 does.
    if (!headCollision || glm::length(collision.relativeVelocity) <= kMinSpeed) return;
    const std::string& layer = engine::Layers::LayerToName(collision.layer);
    if (layer == "Default" || layer == "Environment") headCollision->Play();
}

#pragma once
// The BFG's kill recorder: the human enemies its bullets strike vanish into it and are thrown back
// out of a portal, one every `delayBetween` seconds (unscaled), when the hero reaches the next
// checkpoint or finish. A spawner that gives no position keeps the list for the next one.
#include <memory>
#include <vector>

#include "combat/core/GunKillTracker.h"
#include "combat/core/KillMethod.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "foundation/SoundEffect.h"

class HumanEnemy;

class BFGGun : public GunKillTracker {
public:
    std::shared_ptr<engine::Template> teleport;  // the portal effect
    float delayBetween = 0.1f;
    engine::Vector3 force{0, 0, 0};  // impulse on each body thrown out
    float colorRestoreTime = 0.5f;
    std::shared_ptr<SoundEffect> bfgThowOut;
    ENGINE_FIELDS(teleport, delayBetween, force, colorRestoreTime, bfgThowOut)

    static constexpr float kPortalLife = 3;

    void OnEnable() override;
    void OnDisable() override;
    void OnKill(Threat& threat) override;
    void OnShoot(Projectile& projectile) override;
    void OnCheckpoint(ISpawner* spawner);
    void Spawn(int index, HumanEnemy& enemy, const engine::Vector3& position);
    const std::vector<engine::Ref<HumanEnemy>>& Kills() const { return kills; }

private:
    std::vector<engine::Ref<HumanEnemy>> kills;  // in order of the hit; the same enemy may be twice
    engine::Subscription checkpointSubscription_;
};

// On the BFG's bullet template: tells the gun that fired it of every human enemy it strikes.
class BFGBulletKill : public KillMethod {
public:
    std::shared_ptr<SoundEffect> bfgKill;
    ENGINE_FIELDS(bfgKill)

    void Init(BFGGun* gun) { _gun = gun; }
    bool Kill(engine::Collider& other, Projectile& projectile) override;

private:
    engine::Ref<BFGGun> _gun;
};

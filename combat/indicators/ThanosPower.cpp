/*
 * Looks up the hero above it when the power starts and kills the living human enemies below the
 * hero's current pattern; without a hero or a pattern nothing happens.
 */
#include "combat/indicators/ThanosPower.h"

#include "combat/enemies/HumanEnemy.h"
#include "engine/core/GameObject.h"
#include "level/camera/PowerEvents.h"
#include "level/hero/Player.h"
#include "level/path/PathSegmentSet.h"

void ThanosPower::OnPowerActivated() {
    const Player* hero = GetComponentInParent<Player>(true);
    PathSegmentSet* pattern = hero ? hero->CurrentSet() : nullptr;
    if (pattern) KillPattern(*pattern);
}

void ThanosPower::KillPattern(PathSegmentSet& pattern) {
    // Enemies that are already dead are passed over, so they do not die a second time.
    for (HumanEnemy* enemy : pattern.GetGameObject().GetComponentsInChildren<HumanEnemy>(true))
        if (enemy->IsAlive()) enemy->PowerKill();
}

void ThanosPower::OnEnable() { power_ = PowerEvents::OnPowerActivated.Subscribe([this] { OnPowerActivated(); }); }

void ThanosPower::OnDisable() { power_ = {}; }

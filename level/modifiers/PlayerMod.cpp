/*
 * Drives the hero from the segment's progress, handling events before speed; finishing evaluates
 * at progress 1 first and resets afterwards, because the reverse order would leave late events
 * marked done for the next pass.
 */
#include "level/modifiers/PlayerMod.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "level/modifiers/ShootingMod.h"
#include "level/path/Runner.h"

void PlayerMod::Evaluate(float t) {
    Runner* hero = GetRunner();
    for (TurnEvent& turn : turns)
        if (turn.Check(t)) turn.Act(this, hero);
    if (reload.Check(t)) reload.Act(this, hero);
    EvaluateSpeed(t);
}

void PlayerMod::OnFinish() {
    PathModifier::OnFinish();
    ResetData();
}

void PlayerMod::ResetData() {
    for (TurnEvent& turn : turns) turn.done = false;
    reload.done = false;
}

void PlayerMod::EvaluateSpeed(float t) {
    if (!controlPlayerSpeed) return;
    // A curve value of 0 becomes 0.01 and 3 becomes 2.
    if (Runner* hero = GetRunner()) hero->SetSpeedMultiplier(std::clamp(playerSpeed.Evaluate(t), kMinSpeed, kMaxSpeed));
}

bool PlayerMod::CheckForShooting(const std::vector<TurnEvent>&) const { return GetComponent<ShootingMod>() == nullptr; }

/*
 * Runs a shooting segment from its progress: Evaluate stores the progress, turns the hero, opens
 * or closes the gun by shootingRange, then lets CheckShooting order shots, misses and tracking.
 * Once every target is out and the other conditions hold, CheckShooting sets stopTimeEval, which
 * switches off the range test for the rest of the pass. OnStart prepares the hero and the enemies;
 * OnFinish closes the window, decides a loss and otherwise resets the marks. Apart from the count
 * in Awake, targets are reached through Threats, since an alternative segment may work on its
 * parent's entries.
 */
#include "level/modifiers/ShootingMod.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/time/Tweens.h"
#include "foundation/VorlixKit.h"
#include "level/modifiers/IHostage.h"
#include "level/modifiers/IShootingCheck.h"
#include "level/modifiers/IShootingTarget.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"
#include "level/path/Runner.h"

namespace {
// Tracking starts this much progress before the target's shot.
constexpr float kTrackAhead = 0.35f;
}  // namespace

void ShootingMod::TargetData::GenerateMisses() {
    if (misses.empty() || count <= 0) return;
    // Taken by value, because push_back may move the vector's storage. With a first miss at 0.2,
    // timeOffset 0.1 and count 2, misses at 0.3 and 0.4 are added.
    const MissData first = misses.front();
    for (int i = 1; i <= count; ++i) misses.push_back({first.missAt + timeOffset * float(i), false, first.offset});
}

void ShootingMod::Awake() {
    CalculateSpinAngle();
    // Counts this window's own list; a list shared later by CopyForAlternative does not change
    // these limits.
    if (autoSetMinMax) minEnemies = maxEnemies = std::int32_t(threats.size());
}

// Follows one link: it returns the parent's own list, not one the parent may itself share. If the
// parent window is destroyed, this window falls back to its own list.
std::vector<ShootingMod::Target>& ShootingMod::Threats() {
    ShootingMod* owner = shared_.Get();
    return owner ? owner->threats : threats;
}

HittableData& ShootingMod::Hittables() {
    ShootingMod* owner = shared_.Get();
    return owner ? owner->hittables : hittables;
}

float ShootingMod::GetEasedFlipAngle(float t) const { return _spinAngle * engine::EaseValue(flipEasing, t); }

// Gives the negated blend from a0 to a1: angles 10 and 50 run from -10 to -50 as the easing goes
// from 0 to 1. With turnBack they become -170 and -130, so the result runs from 170 to 130.
float ShootingMod::GetEasedAngle(float t) const {
    const float a0 = turnBack ? minAngle - 180 : minAngle;
    const float a1 = turnBack ? maxAngle - 180 : maxAngle;
    return -a0 + (a0 - a1) * engine::EaseValue(flipEasing, t);
}

bool ShootingMod::FlipValidation(int flipCount) const {
    constexpr float kNearZero = 1e-5f;
    return (std::abs(minAngle) < kNearZero && std::abs(maxAngle) < kNearZero) || flipCount == 0;
}

void ShootingMod::Evaluate(float t) {
    // Stored first because StopShooting, reached from here and from CheckShooting, works out the
    // remaining progress from it.
    _currentTime = t;
    TimeMod::Evaluate(t);
    if (Runner* hero = GetRunner()) hero->SetRotation(GetEasedFlipAngle(t), GetEasedAngle(t), _canShoot);
    // After an early end the range may still contain t; without this test StartShooting would
    // switch the gun on again.
    if (!stopTimeEval) {
        // At exactly the close value both run, in this order: the gun is on for that one frame.
        if (shootingRange.x <= t && t <= shootingRange.y) StartShooting();
        if (t >= shootingRange.y) StopShooting();
    }
    CheckShooting(t);
}

void ShootingMod::StartShooting() {
    if (_started) return;
    // Set before the hero is looked up, so the opening is spent even when he is gone.
    _started = true;
    Runner* hero = GetRunner();
    if (!hero) return;
    hero->EnableShooting(true, triggerReloadAnimation);
    if (aimAtRange && !jumpAim) hero->EnableAiming(true, aimTime);
}

void ShootingMod::StopShooting() {
    // This runs on each evaluation past the range, so _started keeps the hero's part to one time.
    // A window closing at progress 0.6 passes 0.4 to EnableAiming and 0.2 to Turn.
    if (_started) {
        _started = false;
        if (Runner* hero = GetRunner()) {
            hero->EnableShooting(false, triggerReloadAnimation);
            hero->EnableAiming(false, 1 - _currentTime);
            if (turnBack) hero->Turn(false, (1 - _currentTime) * 0.5f, false, engine::Ease::InOutSine);
        }
    }
    _canShoot = false;  // the aim animation is left alone for the rest of the segment
}

void ShootingMod::CheckShooting(float t) {
    // A target without a spot leaves this true, and so does an empty list; then the hittables and
    // the neighbouring checks alone decide the early end.
    bool allOut = true;
    for (Target& target : Threats()) {
        TargetData& data = target.data;
        IEnemySpot* spot = data.spot.Get();
        // The mark is set whether or not the enemy could fire, so a jump past shootAt fires once.
        if (t >= data.shootAt && !target.done) {
            if (spot) {
                if (spot->IsActive() && spot->IsDeadly())
                    engine::Log::Info("Shooting window ", GetGameObject().Path(), ": an enemy fires at the hero");
                spot->Shoot(false);
            }
            target.done = true;
        }
        // Read after the shot above, so the early end sees the spot's state once that order has
        // been given.
        const bool active = spot && spot->IsActive();
        if (active) allOut = false;
        if (data.miss && spot) {
            for (TargetData::MissData& miss : data.misses) {
                if (miss.done || t < miss.missAt) continue;
                IShootingTarget* enemy = spot->GetTarget();
                // A miss skipped here keeps its mark clear and is tried again on the next
                // evaluation.
                if (!enemy || !enemy->IsAlive()) continue;
                enemy->Miss(miss.offset);
                miss.done = true;
            }
        }
        // A shot at 0.5 starts tracking from 0.15; one at 0.2 tracks from the segment's start.
        // Track is called again on each evaluation until the shot, which relies on its acting
        // once.
        if (!target.done && active && (t >= data.shootAt - kTrackAhead || data.instaAim))
            if (IShootingTarget* enemy = spot->GetTarget()) enemy->Track();
    }

    // The hittables are asked once all targets are out, but the checks below are asked on each
    // evaluation, so CanProceed must bear repeated calls.
    bool proceed = allOut && Hittables().Evaluate();
    for (IShootingCheck* check : GetGameObject().GetComponents<IShootingCheck>())
        if (!check->CanProceed()) proceed = false;  // every check is asked
    if (!proceed || stopTimeEval || !autoResumeTime) return;

    // Makes the early end happen once per pass; ResetData clears it.
    stopTimeEval = true;
    engine::Log::Info("Shooting window ", GetGameObject().Path(), ": every target is out; time resumes");
    const engine::Ref<ShootingMod> self(this);
    // An end at progress 0.7 gives the climb a duration of 0.3. It runs unscaled, as the slow
    // motion it undoes would otherwise stretch it, and the Ref makes the callback do nothing once
    // the window is destroyed.
    resume_ = engine::Tweens::FromTo(
                  [self](float scale) {
                      if (ShootingMod* mod = self.Get()) mod->SetTime(scale);
                  },
                  engine::Time::TimeScale(), 1.0f, 1 - t)
                  .SetUnscaled()
                  .SetEase(engine::Ease::Linear)
                  .SetTarget(this);
    StopShooting();
}

void ShootingMod::OnStart(Runner* hero) {
    TimeMod::OnStart(hero);
    if (!hero) return;
    // With aimAtRange the blend is left to StartShooting; with jumpAim or flips it is not started
    // here.
    hero->EnableAiming(!jumpAim && flips == 0 && !aimAtRange, aimTime);
    int armed = 0;
    for (Target& target : Threats()) {
        IEnemySpot* spot = target.data.spot.Get();
        if (!spot) continue;
        if (spot->IsActive()) ++armed;
        if (spot->IsActive()) {
            spot->Appear();
            spot->SetPlayer(hero->AsPlayer());
        }
        // Kept outside the active test because a staggered enemy's spot counts as out, and its
        // stagger must still be cleared.
        if (IShootingTarget* enemy = spot->GetTarget()) enemy->Refresh();
    }
    if (turnBack) hero->Turn(true, 0, true, engine::Ease::InOutSine);
    engine::Log::Info("Shooting window ", GetGameObject().Path(), ": ", armed, " of ", Threats().size(),
                      " targets hold an enemy");
}

int ShootingMod::CreateEnemiesWithSeed(std::mt19937& generator, const PathSegmentSet& pattern) {
    // The window's spots, each once: a target without a spot is skipped, a spot listed twice is
    // one candidate (it would otherwise be given two enemies).
    std::vector<IEnemySpot*> spots;
    const std::vector<Target>& targets = Threats();
    for (std::size_t t = 0; t < targets.size(); ++t) {
        IEnemySpot* spot = targets[t].data.spot.Get();
        if (!spot) {
            engine::Log::Error("Pattern '", pattern.GetGameObject().Name(), "': target ", t, " of the shooting window '",
                               GetGameObject().Name(), "' has no enemy spot; it is skipped. Set its spot.");
        } else if (std::find(spots.begin(), spots.end(), spot) != spots.end()) {
            engine::Log::Error("Pattern '", pattern.GetGameObject().Name(), "': the shooting window '",
                               GetGameObject().Name(), "' lists target ", t,
                               "'s spot twice; it is created once. Remove the repeated target.");
        } else {
            spots.push_back(spot);
        }
    }
    std::vector<bool> spotTaken;
    // Entry i describes spots[i], so the index handed to the callback selects from both lists. A
    // spot that already holds a threat is marked taken.
    for (IEnemySpot* spot : spots) spotTaken.push_back(spot->GetThreat() != nullptr);
    int created = 0;
    PathSegmentSet::ChooseEnemySpots(generator, minEnemies, maxEnemies, spotTaken, [&](int chosen) {
        // Create gets the same generator between picks, so moving creation after the selection
        // could change what a seed produces.
        spots[std::size_t(chosen)]->Create(generator);
        ++created;
    });
    return created;
}

void ShootingMod::OnFinish() {
    TimeMod::OnFinish();  // the last evaluation fires every shot and miss due by the end
    StopShooting();
    const bool loseRule = VorlixKit::gameConfig().lose_if_enemy_survives_enabled == 1;
    std::vector<Target>& targets = Threats();
    for (Target& target : targets) {
        IEnemySpot* spot = target.data.spot.Get();
        if (!spot) continue;
        if (loseRule && spot->IsActive() && spot->IsDeadly()) {
            // The first armed survivor in list order is the one the hero loses to.
            Lose(spot->GetThreat());
            return;  // the hero lost: the window is not reset
        }
        if (IShootingTarget* enemy = spot->GetTarget()) enemy->Refresh();
    }
    if (turnBack) {
        if (Runner* hero = GetRunner()) {
            hero->SetTurned(false);
            // After a last evaluation at progress 1 the remaining share is 0, so this turn gets a
            // duration of 0.
            if (!targets.empty()) hero->Turn(false, (1 - _currentTime) * 0.5f, false, engine::Ease::InOutSine);
        }
    }
    // Must follow StopShooting, which clears _canShoot; this sets it again for the next pass.
    ResetData();
}

void ShootingMod::Lose(Threat* threat) {
    if (Runner* hero = GetRunner()) hero->OnLose(threat);
}

void ShootingMod::OnAction(float) {
    if (Runner* hero = GetRunner()) hero->Shoot();
}

void ShootingMod::OnTouchHold(float) {
    if (Runner* hero = GetRunner()) hero->HoldShoot();
}

void ShootingMod::Hide() {
    for (Target& target : Threats())
        if (IEnemySpot* spot = target.data.spot.Get()) spot->HideSpot();
    for (IHostage* hostage : GetGameObject().GetComponentsInChildren<IHostage>(true)) hostage->HideHostage();
}

void ShootingMod::ResetData() {
    // For an alternative these are the parent's entries, so its reset clears the parent's marks
    // too.
    for (Target& target : Threats()) {
        target.done = false;
        for (TargetData::MissData& miss : target.data.misses) miss.done = false;
    }
    _started = false;
    _canShoot = true;
    stopTimeEval = false;
}

void ShootingMod::CopyForAlternative(PathSegment* parent) {
    if (!parent) return;
    // Keeps a reference, not a copy, so shots already ordered stay marked for both windows. A
    // parent without a window leaves this one on its current list.
    if (ShootingMod* window = parent->GetComponent<ShootingMod>(); window && window != this) shared_ = window;
}

void ShootingMod::OnEnterPattern(PathSegmentSet* set, PathSegment* segment) {
    TimeMod::OnEnterPattern(set, segment);
    for (Target& target : Threats())
        if (IEnemySpot* spot = target.data.spot.Get()) spot->OnPlayerEntersPattern();
}

void ShootingMod::OnExitPattern(PathSegmentSet*, PathSegment*) {
    for (IHostage* hostage : GetGameObject().GetComponentsInChildren<IHostage>(true)) hostage->HideHostage();
}

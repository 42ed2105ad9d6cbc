#pragma once
// The shooting window: a slow-motion segment (TimeMod) over which the hero spins and sweeps his aim
// with the progress, his gun is enabled inside `shootingRange`, and the targets (enemy spots of the
// same pattern) play: each target's enemy tracks the hero shortly before its `shootAt`, fires its
// warning misses, and fires at the hero once at `shootAt` unless it is out of action by then. When
// every target is out (and the listed hittables and IShootingCheck neighbours agree) the window
// ends early and time climbs back to 1. With the remote loss rule on, an armed survivor at the end
// makes the hero lose.
//
// Targets reach their enemies through the level's own interfaces (IEnemySpot, IShootingTarget), so
// the level never includes the combat code. An alternative segment that stands in for this one
// plays the same target list and hittable record (CopyForAlternative), marks included.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Ease.h"
#include "engine/time/Tween.h"
#include "level/modifiers/HittableData.h"
#include "level/modifiers/IEnemySpot.h"
#include "level/modifiers/TimeMod.h"

class ShootingMod : public TimeMod {
public:
    using HittableData = ::HittableData;

    struct TargetData {
        struct MissData {
            float missAt = 0;                                   // segment progress of the miss
            bool done = false;                                  // run state
            engine::Vector3 offset = engine::Vector3(0, 0, 0.3f);  // aim offset of the missed shot
            ENGINE_FIELDS(missAt, done, offset)
        };
        engine::Ref<IEnemySpot> spot;  // a spot of the same pattern; unset: the target is always out
        float shootAt = 0;             // segment progress of the shot at the hero
        bool instaAim = false;         // tracks from the segment's start, not 0.35 before the shot
        bool miss = false;             // fires `misses`
        std::int32_t count = 1;        // misses GenerateMisses adds
        float timeOffset = 0.1f;       // progress between generated misses
        std::vector<MissData> misses;
        ENGINE_FIELDS(spot, shootAt, instaAim, miss, count, timeOffset, misses)

        // Appends `count` misses after the first, `timeOffset` apart, with its offset.
        void GenerateMisses();
    };
    struct Target {
        TargetData data;
        bool done = false;  // run state: the shot has been ordered
        ENGINE_FIELDS(data, done)
    };

    // ---- set in the pattern's data ----
    HittableData hittables;          // must also be done (or gone) before the window ends early
    bool autoResumeTime = true;      // the window ends early once every target is out
    bool triggerReloadAnimation = true;
    float aimTime = 0.2f;            // seconds of the aim-in blend
    bool turnBack = false;           // the hero turns round; angles from the reversed direction
    bool aimAtRange = false;         // the aim-in blend starts when the range opens
    bool jumpAim = false;            // no aim-in blend of its own
    std::int32_t flips = 0;          // full rolls of the body over the segment
    float minAngle = 0;              // aim angle (degrees) at progress 0
    float maxAngle = 0;              // aim angle at progress 1
    engine::Ease flipEasing = engine::Ease::None;  // for both the spin and the aim sweep
    engine::Vector2 shootingRange = engine::Vector2(0, 1);  // progress where the gun is on
    std::vector<Target> threats;     // in list order
    bool autoSetMinMax = true;       // on creation: minEnemies = maxEnemies = target count
    std::int32_t minEnemies = 0;     // fewest spots the level build gives an enemy
    std::int32_t maxEnemies = 1;     // most spots the level build gives an enemy
    // ---- run state ----
    float _spinAngle = 0;            // flips x -360, set on creation
    bool _started = false;           // the gun is on
    bool _canShoot = true;           // the aim angle still drives the hero's aim animation
    float _currentTime = 0;          // progress of the last evaluation

    ENGINE_FIELDS_BASE(TimeMod, hittables, autoResumeTime, triggerReloadAnimation, aimTime, turnBack, aimAtRange, jumpAim,
                       flips, minAngle, maxAngle, flipEasing, shootingRange, threats, autoSetMinMax, minEnemies,
                       maxEnemies, _spinAngle, _started, _canShoot, _currentTime)

    void Awake() override;

    void Evaluate(float t) override;
    void OnStart(Runner* runner) override;
    void OnFinish() override;
    void OnAction(float t) override;
    void OnTouchHold(float t) override;
    ModType GetModType() const override { return ModType::Shooting; }
    bool IsShootingWindow() const override { return true; }
    // The seeded choice of its spots (PathSegmentSet::ChooseEnemySpots over minEnemies and
    // maxEnemies), each spot created right after its pick. A target without a spot is skipped and
    // a spot listed twice counts once (both logged).
    int CreateEnemiesWithSeed(std::mt19937& generator, const PathSegmentSet& pattern) override;
    // Hides every target spot and every hostage below the window (the run starts past it).
    void Hide() override;
    void ResetData() override;
    // Plays `parent`'s target list and hittable record (the same entries) when it has a window.
    void CopyForAlternative(PathSegment* parent) override;
    void OnEnterPattern(PathSegmentSet* set, PathSegment* segment) override;
    void OnExitPattern(PathSegmentSet* set, PathSegment* segment) override;
    // Shots, misses, tracking and the early end; at the end of every Evaluate.
    virtual void CheckShooting(float t);

    void StartShooting();
    void StopShooting();
    // The hero loses to `threat` (ragdoll, stop, Player::OnDeath).
    void Lose(Threat* threat);

    // The target list and hittable record this window plays (its own, or its parent's once copied).
    std::vector<Target>& Threats();
    HittableData& Hittables();
    // The spin and aim angles at progress t.
    float GetEasedFlipAngle(float t) const;
    float GetEasedAngle(float t) const;
    void CalculateSpinAngle() { _spinAngle = float(flips) * -360.0f; }
    // A spin and an aim sweep do not mix: true when both angles are about 0 or there is no flip.
    bool FlipValidation(int flipCount) const;

private:
    engine::Ref<ShootingMod> shared_;  // the parent window whose targets an alternative plays
    engine::Tween resume_;             // the early end's climb back to time scale 1
};

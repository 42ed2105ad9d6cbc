#pragma once
// The slow-motion modifier: the time scale as a function of the segment's progress, the remote
// factors and the adaptive difficulty; optionally ending in a time stop that a tap resumes.
#include <string_view>

#include "engine/data/FieldList.h"
#include "engine/time/Curve.h"
#include "level/path/PathModifier.h"

class TimeMod : public PathModifier {
public:
    // ---- set in the pattern's data ----
    engine::Curve slowdownCurve = engine::Curve::Linear(0, 1, 1, 1);  // base time scale over progress 0..1
    bool timeStopEnabled = false;  // the segment ends in a time stop
    float timeStopAt = 0.75f;      // progress at which the stop reaches its end
    bool resumeAfterStop = false;  // time returns after a stop; set by a tap during the stop
    // ---- run state ----
    bool stopTimeEval = false;  // Evaluate does nothing (a derived modifier tweens time itself)
    float adaptive_difficulty_increaser = 0;   // the addend used in this run of the segment
    float override_difficulty_increaser = -1;  // per-pattern cap; negative: none. Kept for the scene's life
    ENGINE_FIELDS(slowdownCurve, timeStopEnabled, timeStopAt, resumeAfterStop, stopTimeEval,
                  adaptive_difficulty_increaser, override_difficulty_increaser)

    // Sets the per-pattern override from the pattern's name (the set's object).
    void OnEnterPattern(PathSegmentSet* set, PathSegment* segment) override;
    // The addend for this run: the override when set, else the stored value; never above the stored value.
    void OnStart(Runner* hero) override;
    void Evaluate(float t) override;
    // During a time stop: ends the stop and lets time resume.
    void OnAction(float t) override;
    ModType GetModType() const override { return ModType::Time; }

    // The per-pattern override for the pattern `name`: the tutorial table until the pattern is
    // completed, else the remote override table, then capped by the IDifficultyOverride components
    // on this object.
    void ApplyPatternOverride(std::string_view name);
    // The setter through which derived modifiers tween the time scale.
    void SetTime(float scale);
    // The curve at t, not clamped.
    float GetValueInCurve(float t) const { return slowdownCurve.Evaluate(t); }
    // The number under `key` of the JSON object text `json`; `fallback` when the text is empty,
    // is not an object or lacks the key (malformed text is logged).
    static float GetFloat(std::string_view key, std::string_view json, float fallback);
};

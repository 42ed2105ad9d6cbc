/*
 * Turns a segment's progress into a time scale and hands each result to TimeScaleController under
 * one name. Entering a pattern looks up its difficulty override, OnStart turns that into the
 * addend for the run, and Evaluate adds it to the curve value after the remote factors. The
 * override therefore has to be set before OnStart to count in that run. A tap swaps the stop line
 * for the resume line by flipping two flags that Evaluate reads.
 */
#include "level/modifiers/TimeMod.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/TimeScaleController.h"
#include "level/path/PathSegmentSet.h"
#include "level/modifiers/IDifficultyOverride.h"

void TimeMod::OnEnterPattern(PathSegmentSet* set, PathSegment*) { ApplyPatternOverride(set->Name()); }

void TimeMod::ApplyPatternOverride(std::string_view name) {
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    // For a completed pattern this keeps an override that is already set, and the second table is
    // read only when there is none. An uncompleted pattern replaces it with its tutorial entry,
    // where -1 falls through to the second table.
    float candidate = override_difficulty_increaser;
    if (!Var::IsPatternCompleted(name)) {
        candidate = GetFloat(name, remote.tutorial_patterns_max_difficulty, -1);
        override_difficulty_increaser = candidate;
    }
    if (candidate < 0) override_difficulty_increaser = GetFloat(name, remote.override_patterns_difficulty, -1);
    for (IDifficultyOverride* cap : GetGameObject().GetComponents<IDifficultyOverride>()) {
        const float m = cap->GetMaxDifficulty();
        // With no override yet the cap itself becomes the override: -1 and a cap of 0.2 give 0.2,
        // and so do 0.3 and 0.2.
        override_difficulty_increaser = override_difficulty_increaser < 0 ? m : std::min(m, override_difficulty_increaser);
    }
}

void TimeMod::OnStart(Runner* hero) {
    const float stored = Var::adaptive_difficulty_increaser();
    const float value = override_difficulty_increaser >= 0 ? override_difficulty_increaser : stored;
    // With 0.1 stored, an override of 0.3 gives 0.1 and one of 0.05 gives 0.05.
    adaptive_difficulty_increaser = std::min(value, stored);
    PathModifier::OnStart(hero);
}

void TimeMod::Evaluate(float t) {
    if (stopTimeEval) return;
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    float scale = std::clamp(GetValueInCurve(t), 0.0f, 1.0f) * remote.time_multiplier + remote.time_offset;
    if (remote.adaptive_difficulty == 1) scale += adaptive_difficulty_increaser;
    // The floor of 0.01 keeps time moving here whatever the remote factors are; only the stop
    // below asks for 0.
    SetTime(std::clamp(scale, 0.01f, 1.0f));

    // Progress is taken as at least 0.1 so a stop or resume line never starts at scale 1 exactly.
    const float progress = std::clamp(t, 0.1f, 1.0f);
    if (timeStopEnabled) {
        // A straight line from 1 down to 0.05 at timeStopAt, then a full stop.
        SetTime(progress <= timeStopAt ? 1 - 0.95f * progress / timeStopAt : 0);
    }
    // At progress 0.8 this asks for 0.81, and at 1 for full speed.
    if (resumeAfterStop) SetTime(0.05f + 0.95f * progress);
}

void TimeMod::OnAction(float) {
    if (!timeStopEnabled) return;
    timeStopEnabled = false;
    resumeAfterStop = true;
}

void TimeMod::SetTime(float scale) { TimeScaleController::RequestScale(scale, "TimeMod"); }

float TimeMod::GetFloat(std::string_view key, std::string_view json, float fallback) {
    if (json.empty()) return fallback;
    const engine::Json parsed = engine::ParseJson(json);
    if (parsed.is_discarded() || !parsed.is_object()) {
        constexpr std::size_t kQuoted = 120;  // a delivered text may be huge; its start says which
        engine::Log::Error("TimeMod: difficulty table is not a JSON object: ", json.substr(0, kQuoted),
                           json.size() > kQuoted ? "..." : "", "; no override for '", key, "'");
        return fallback;
    }
    // A missing key is normal, so it is not logged.
    const auto it = parsed.find(std::string(key));
    if (it == parsed.end()) return fallback;
    // A number past float range would be an infinite time scale.
    if (!it->is_number() || !(std::fabs(it->get<double>()) <= std::numeric_limits<float>::max())) {
        engine::Log::Error("TimeMod: difficulty for '", key, "' is not a number in float range: ", engine::QuoteJson(*it),
                           "; no override");
        return fallback;
    }
    return it->get<float>();
}

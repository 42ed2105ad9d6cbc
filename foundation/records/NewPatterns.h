#pragma once
// The new patterns that random levels bring in one at a time, under a cooldown counted in random
// levels (remote newlg_new_patterns, read into the heavy configuration). The counter lives in the
// save store ("newlg_cooldown"); the record itself lives for the run. Main thread only, except
// reading the record (Config may parse it on a worker thread).
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/FieldList.h"

struct NewPatterns {
    std::vector<std::string> patterns;   // brought in in this order
    std::int32_t level_requirement = 0;  // first shown level (stored level + 1)
    std::int32_t cooldown = 3;           // random levels between two new patterns
    std::string cooldown_per_level;      // JSON rows [from shown level, cooldown]
    ENGINE_FIELDS(patterns, level_requirement, cooldown, cooldown_per_level)

    // Not stored.
    bool all_completed = false;               // every name of `patterns` is completed
    std::set<std::string> alreadyPlayed;      // brought in or completed: they join the general pool

    // The list is not empty, the shown level has reached level_requirement and not all are completed.
    bool CanBeUsed() const;
    // One random level less on the counter, when CanBeUsed.
    void ReduceCooldown() const;
    // A new pattern is due: the counter is below 0.
    bool CheckCooldown() const;
    // Stores the cooldown for the shown level: `cooldown`, replaced by each row of
    // cooldown_per_level in order until a short row or one for a later level.
    void ResetCooldown() const;
    // The first name not yet completed; none unless CanBeUsed, and none (setting all_completed)
    // when every name is completed.
    std::optional<std::string> GetNextPattern();
    void PushToAlreadyPlayed(const std::string& name) { alreadyPlayed.insert(name); }
    // alreadyPlayed, first filled with the completed names when it is empty and CanBeUsed.
    const std::set<std::string>& GetPlayable();
    // Traces the requirement, the cooldown table and the number of patterns while `trace` is set.
    void Print() const;

    // The "[NEWLG]" trace of the pattern choice, this record's and the level's (Level::DEBUG).
    static inline bool trace = false;
};

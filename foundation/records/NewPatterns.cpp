/*
 * Decides when a random level may bring in a new pattern and which one it is. ReduceCooldown
 * lowers the saved counter, CheckCooldown reads it, GetNextPattern takes the first uncompleted
 * name in list order, and ResetCooldown refills the counter from the level table.
 */
#include "foundation/records/NewPatterns.h"

#include "engine/core/Log.h"
#include "foundation/JsonWrap.h"
#include "foundation/Var.h"

namespace {
int ShownLevel() { return Var::GetLevel() + 1; }
}  // namespace

bool NewPatterns::CanBeUsed() const {
    return !patterns.empty() && ShownLevel() >= level_requirement && !all_completed;
}

void NewPatterns::ReduceCooldown() const {
    if (CanBeUsed()) Var::AddToInt(Var::newlg_cooldown, -1);
    if (trace) engine::Log::Info("<color=red>[NEWLG]</color> cooldown: ", Var::GetInt(Var::newlg_cooldown));
}

// Strictly below 0, so a counter reset to 3 is due after four reductions, not three.
bool NewPatterns::CheckCooldown() const { return Var::GetInt(Var::newlg_cooldown) < 0; }

void NewPatterns::ResetCooldown() const {
    const auto rows = QuixUtils::JsonWrap2<int>::FromJson(cooldown_per_level, "[[]]");
    const int shown = ShownLevel();
    int c = cooldown;
    for (const auto& row : rows) {
        // Rows need ascending levels, since the first later one ends the scan. With cooldown 3,
        // rows [[5,4],[10,6]] and shown level 7, the first row sets 4 and the second stops the
        // loop.
        if (row.size() < 2 || row[0] > shown) break;
        c = row[1];
    }
    Var::SetInt(Var::newlg_cooldown, c);
    if (trace) engine::Log::Info("<color=red>[NEWLG]</color> finalCD: ", c);
}

std::optional<std::string> NewPatterns::GetNextPattern() {
    if (!CanBeUsed()) return std::nullopt;
    for (const std::string& name : patterns)
        if (!Var::IsPatternCompleted(name)) return name;
    // Turns CanBeUsed false, so later calls return before scanning the list.
    all_completed = true;
    return std::nullopt;
}

const std::set<std::string>& NewPatterns::GetPlayable() {
    if (alreadyPlayed.empty() && CanBeUsed())
        for (const std::string& name : patterns)
            if (Var::IsPatternCompleted(name)) alreadyPlayed.insert(name);
    return alreadyPlayed;
}

void NewPatterns::Print() const {
    if (!trace) return;
    engine::Log::Info("<color=red>[NEWLG]</color> level_requirement: ", level_requirement);
    engine::Log::Info("<color=red>[NEWLG]</color> coldown: ", cooldown_per_level);
    engine::Log::Info("<color=red>[NEWLG]</color> patterns: ", patterns.size());
}

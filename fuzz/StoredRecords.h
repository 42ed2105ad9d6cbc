#pragma once
// Every record the game keeps in the save store as JSON text, each loaded the way its owner loads
// it. The stored-record fuzz target and the test of unreadable records both walk this list, so a
// record added to the store is added here once.
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/Stats.h"
#include "foundation/Tracker.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/records/ChristmasEvent.h"
#include "foundation/records/Unlocks.h"
#include "level/patterns/Level.h"
#include "level/world/WorldController.h"
#include "meta/missions/Contracts.h"

namespace fuzz {

struct StoredRecord {
    std::string_view key;
    std::function<void()> load;  // as the owner does at its start
};

inline std::vector<StoredRecord> StoredRecords() {
    return {
        {Level::LEVEL_DATA, [] { Var::LoadData<Level::LevelData>(Level::LEVEL_DATA); }},
        {Level::SECRET_LEVEL_DATA, [] { Var::LoadData<Level::LevelData>(Level::SECRET_LEVEL_DATA); }},
        {WorldController::WORLD_DATA, [] { Var::LoadData<WorldController::WorldData>(WorldController::WORLD_DATA); }},
        {WorldController::SECRET_WORLD_DATA, [] { Var::LoadData<WorldController::WorldData>(WorldController::SECRET_WORLD_DATA); }},
        {Var::unlocks, [] { Var::LoadOwnedRecord<Unlocks>(Var::unlocks); }},
        {Var::christmas_event, [] { Var::LoadOwnedRecord<ChristmasEvent>(Var::christmas_event); }},
        {Stats::DATA_KEY_LIFETIME, [] { Stats::Load(); }},
        {Stats::DATA_KEY_CONTRACT, [] { Stats::Load(); }},
        {Tracker::KILLS, [] { Tracker::Load(); }},
        {Contracts::DATA_KEY, [] { Var::LoadData<Contracts::Data>(Contracts::DATA_KEY); }},
    };
}

}  // namespace fuzz

#pragma once
// The kill tally of the level in progress: kills by enemy category and model-variant index. It is
// stored under "KILLS_TRACKER" when a checkpoint is stored, so a retry from that checkpoint keeps
// the kills made before it, and handed to the level-complete screen (previousData) when the level
// is won. Main thread only.
//
// Per attempt: Load at set-up (the checkpoint's tally; empty after a win or on a first attempt),
// OnKilled for each kill, Save at each checkpoint, then Reset on a loss (the kills since the last
// checkpoint are dropped) or Clear on a win (the whole tally moves to previousData and an empty
// tally is stored).
//
// Stored form, e.g. two kills of variant 1 and one of variant 0, all Default:
//     {"m_keys":[0],"m_values":[{"counter":{"m_keys":[1,0],"m_values":[2,1]}}]}
#include <cstdint>
#include <string_view>

#include "engine/data/FieldList.h"
#include "foundation/EnemyCategory.h"
#include "foundation/SerializableDictionary.h"

// Kills by model-variant index (Enemy::variantIndex).
using KillsCount = SerializableDictionary<std::int32_t, std::int32_t>;

struct KillsData {
    KillsCount counter;
    ENGINE_FIELDS(counter)

    // Adds `amount` under the variant, which starts at 0 when new.
    void Increase(int variantIndex, int amount);
    int Total() const;
    std::string ToString() const { return counter.ToString(); }
};

using KillsDictionary = SerializableDictionary<EnemyCategory, KillsData>;

class Tracker {
public:
    static constexpr std::string_view KILLS = "KILLS_TRACKER";

    static inline KillsDictionary kills;         // the level in progress
    static inline KillsDictionary previousData;  // the level last won in this run; memory only

    // kills = the stored tally (a fresh one when absent or unreadable, which is kept aside).
    static void Load();
    // One kill; the enemy calls it before announcing its death.
    static void OnKilled(EnemyCategory category, int variantIndex);
    // Writes kills under KILLS (the store is not flushed).
    static void Save();
    // A won level: previousData takes every entry of kills, kills empties and is saved.
    static void Clear();
    // A lost attempt: kills empties in memory; the stored checkpoint tally stays.
    static void Reset();

    static int TotalKills(const KillsDictionary& tally);
    static void ResetStatics();
};

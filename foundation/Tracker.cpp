/*
 * Keeps nested kill counts in memory and moves them to and from the store as one record.
 */
#include "foundation/Tracker.h"

#include <utility>

#include "foundation/CounterRecords.h"
#include "foundation/SerializableDictionaryFields.h"

// Indexing creates a missing variant at 0, so amounts 1 and then 2 leave 3.
void KillsData::Increase(int variantIndex, int amount) { counter[variantIndex] += amount; }

int KillsData::Total() const {
    int total = 0;
    for (const auto& [variant, count] : counter) total += count;
    return total;
}

void Tracker::Load() { kills = LoadCounterRecord<KillsDictionary>(KILLS); }

void Tracker::OnKilled(EnemyCategory category, int variantIndex) { kills[category].Increase(variantIndex, 1); }

void Tracker::Save() { SaveCounterRecord(kills, KILLS); }

void Tracker::Clear() {
    // The exchange empties kills before Save, so the stored tally becomes empty too.
    previousData = std::exchange(kills, {});
    Save();
}

// Does not save, so a following Load brings the checkpoint's tally back.
void Tracker::Reset() { kills.Clear(); }

int Tracker::TotalKills(const KillsDictionary& tally) {
    int total = 0;
    for (const auto& [category, data] : tally) total += data.Total();
    return total;
}

void Tracker::ResetStatics() {
    kills.Clear();
    previousData.Clear();
}

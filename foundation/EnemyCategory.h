#pragma once
// The category every enemy carries: it keys the kill statistics and the per-level kill tally, and
// decides the boss rules. Stored values: keep the numbers.
#include <cstdint>

enum class EnemyCategory : std::int32_t { Default = 0, Rare = 1, Boss = 2, Drone = 3 };

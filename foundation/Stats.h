#pragma once
// Stand-in for the statistics, to be replaced by the statistics code: the one lifetime counter
// the game controller reads.
#include <cstdint>

struct StatsRecord {
    std::int32_t contractsStarted = 0;  // mission periods started
};

class Stats {
public:
    static inline StatsRecord lifetime;
};

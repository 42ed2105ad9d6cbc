#pragma once
// Stand-in for the missions, to be replaced by the missions' own code: only the reward the save
// store scales.
#include <cstdint>

class Contracts {
public:
    enum class ContractRewardType : std::int32_t {};

    struct ContractRewardData {
        ContractRewardType type{};
        std::int32_t amount = 0;  // before the base's mission-reward multiplier
    };
};

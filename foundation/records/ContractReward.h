#pragma once
// The reward of a mission as the save store scales it (the missions name it
// Contracts::ContractRewardData).
#include <cstdint>

enum class ContractRewardType : std::int32_t {};

struct ContractRewardData {
    ContractRewardType type{};
    std::int32_t amount = 0;  // before the base's mission-reward multiplier
};

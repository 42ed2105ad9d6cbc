#pragma once
// The reward of a mission as the save store scales it (the missions name it
// Contracts::ContractRewardData), and the missions' period events, kept here so that the
// statistics below the missions can hear them.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/data/FieldList.h"

enum class ContractRewardType : std::int32_t { CASH = 0, GEMS = 1, HAMMERS = 2, KEYS = 3, DICE = 4 };

struct ContractRewardData {
    static constexpr bool kValueRecord = true;
    ContractRewardType type = ContractRewardType::CASH;
    std::int32_t amount = 0;  // before the base's mission-reward multiplier
    ENGINE_FIELDS(type, amount)
};

struct ContractEvents {
    static inline engine::Event<> OnContractStarted;    // a new mission period has started
    static inline engine::Event<> OnContractCompleted;  // a secret mission has been won
};

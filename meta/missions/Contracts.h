#pragma once
// Stand-in for the missions, to be replaced by the missions' own code: the component on the game
// controller's object, whose check answers as a fresh install's missions do (nothing to claim, no
// period ended), and the reward the save store scales.
#include "engine/core/Component.h"
#include "foundation/records/ContractReward.h"

class Contracts : public engine::Component {
public:
    using ContractRewardType = ::ContractRewardType;
    using ContractRewardData = ::ContractRewardData;

    // What CheckContracts answers: a mission period ended or missions to claim (false for now).
    bool pending = false;

    // True when the missions screen should open as the game becomes ready.
    bool CheckContracts() const { return pending; }
};

#pragma once
// Stand-in for the base of rooms, to be replaced by the base's own code: only what the save store
// reads. It answers as the real base does before the player first entered it: no stored rooms,
// so every room bonus total is 0.
#include <cstdint>

#include "engine/core/Component.h"

class Base : public engine::Component {
public:
    enum class RoomBonusType : std::int32_t {
        CASH_FROM_BOSSES = 0,
        HAMERS_IN_KIOSKS = 1,
        DICE_FROM_SECRET_MISSIONS = 2,
        GEMS_IN_KIOSKS = 3,
        MISSION_REWARD_MULTIPLIER = 4,
        CHANCE_TO_GET_HAMMERS_BACK = 5,
        MINUS_HOUR_FOR_ALL_TIMER = 6,
        CHANCE_FOR_DOUBLE_DAMAGE = 7,
        SECRET_MISSION_PUZZLE_REWARD = 8,
        UNLOCK_NEW_WORLD = 9,
    };

    // The base of the game scene; null while no scene holds one.
    static Base* Instance() { return instance_; }

    bool on = false;  // the base view is open

    // The sum of the bonus of `type` over the rooms whose items are all built.
    int GetTotalBonusForRoomCompletitions(RoomBonusType type) const;

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline Base* instance_ = nullptr;
};

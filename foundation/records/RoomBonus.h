#pragma once
// The room bonuses of the base as the save store reads them (the base names the type
// Base::RoomBonusType), and the one question the store asks of the base.
#include <cstdint>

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

// Implemented by the base of rooms, which sets itself as the current one while its scene holds it.
class IRoomBonuses {
public:
    virtual ~IRoomBonuses() = default;
    // The sum of the bonus of `type` over the rooms whose items are all built.
    virtual int GetTotalBonusForRoomCompletitions(RoomBonusType type) const = 0;

    // The base of the loaded scene; null while no scene holds one.
    static const IRoomBonuses* Current() { return current_; }
    static void SetCurrent(const IRoomBonuses* bonuses) { current_ = bonuses; }

private:
    static inline const IRoomBonuses* current_ = nullptr;
};

#pragma once
// Stand-in for the base of rooms, to be replaced by the base's own code: only what the save store
// reads. It answers as the real base does before the player first entered it: no stored rooms,
// so every room bonus total is 0.
#include "engine/core/Component.h"
#include "foundation/records/RoomBonus.h"

class Base : public engine::Component, public IRoomBonuses {
public:
    using RoomBonusType = ::RoomBonusType;

    // The base of the game scene; null while no scene holds one.
    static Base* Instance() { return instance_; }

    bool on = false;  // the base view is open

    // The sum of the bonus of `type` over the rooms whose items are all built.
    int GetTotalBonusForRoomCompletitions(RoomBonusType type) const override;

    void Awake() override {
        instance_ = this;
        IRoomBonuses::SetCurrent(this);
    }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
        if (IRoomBonuses::Current() == this) IRoomBonuses::SetCurrent(nullptr);
    }

private:
    static inline Base* instance_ = nullptr;
};

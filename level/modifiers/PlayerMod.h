#pragma once
// Sets the hero's speed along the segment and runs the segment's turn and reload events, each
// once per pass.
#include <vector>

#include "engine/data/FieldList.h"
#include "engine/time/Curve.h"
#include "level/modifiers/ModEvent.h"
#include "level/path/PathModifier.h"

class PlayerMod : public PathModifier {
public:
    bool controlPlayerSpeed = false;
    engine::Curve playerSpeed = engine::Curve::Linear(0, 1, 1, 1);  // speed multiplier over progress
    ReloadEvent reload;
    std::vector<TurnEvent> turns;
    ENGINE_FIELDS(controlPlayerSpeed, playerSpeed, reload, turns)

    static constexpr float kMinSpeed = 0.01f;  // bounds of the multiplier the curve may set
    static constexpr float kMaxSpeed = 2;

    // The turns due, then the reload, then the speed.
    void Evaluate(float t) override;
    void OnFinish() override;
    // Clears the events for the next pass.
    void ResetData() override;

    // With controlPlayerSpeed, the hero's multiplier = the curve at t, clamped to the bounds.
    void EvaluateSpeed(float t);
    // Designer check: turning only makes sense where no shooting window sits on the same object.
    bool CheckForShooting(const std::vector<TurnEvent>& turns) const;
};

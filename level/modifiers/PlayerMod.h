#pragma once
// Stands in for the hero modifier until its owner lands: it runs the segment's reload and turn
// events; the speed curve is not applied.
#include <vector>

#include "engine/time/Curve.h"
#include "level/modifiers/ModEvent.h"
#include "level/modifiers/PathModifier.h"

class PlayerMod : public PathModifier {
public:
    bool controlPlayerSpeed = false;
    engine::Curve playerSpeed = engine::Curve::Linear(0, 1, 1, 1);
    ReloadEvent reload;
    std::vector<TurnEvent> turns;
    ENGINE_FIELDS(controlPlayerSpeed, playerSpeed, reload, turns)

    void Evaluate(float t) override {
        Player* hero = GetPlayer();
        if (reload.Check(t)) reload.Act(this, hero);
        for (TurnEvent& turn : turns)
            if (turn.Check(t)) turn.Act(this, hero);
    }
    void OnFinish() override {
        PathModifier::OnFinish();
        ResetData();
    }
    void ResetData() override {
        reload.done = false;
        for (TurnEvent& turn : turns) turn.done = false;
    }
};

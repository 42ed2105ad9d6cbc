#pragma once
// Animator behaviours that vary a character's animation: a random playback speed or idle pose,
// set when a state or state machine is entered. Draws use the engine's global source.
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/data/FieldList.h"

// On entering its state machine: "SpeedMultiplier" to a float draw in [minimum, maximum + 1] (the
// upper end is maximum plus one).
class EntryFloatRandomiser : public engine::StateMachineBehaviour {
public:
    float minimum = 0;
    float maximum = 1;
    ENGINE_FIELDS(minimum, maximum)

    void OnStateMachineEnter(engine::Animator& animator, int layer) override;
};

// On entering its state: "SpeedMultiplier" to a float draw in [minimum, maximum].
class EntryOnceFloatRandomiser : public engine::StateMachineBehaviour {
public:
    float minimum = 0;
    float maximum = 1;
    ENGINE_FIELDS(minimum, maximum)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

// On entering its state machine: "IdleIndex" to an integer draw in [minimum, maximum], both ends.
class EntryRandomiser : public engine::StateMachineBehaviour {
public:
    int minimum = 1;
    int maximum = 4;
    ENGINE_FIELDS(minimum, maximum)

    void OnStateMachineEnter(engine::Animator& animator, int layer) override;
};

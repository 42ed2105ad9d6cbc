#pragma once
// Sounds played from a room's animations, heard only while that room is in view, and the two
// state behaviours that pick a room animation's random idle pose.
#include <string_view>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

class Room;
class SoundEffect;

// On an object inside a room. An animation event "Play" names a sound effect by its resource path.
class RoomAnimatorEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<Room> room;  // found among the parents on the first enable
    ENGINE_FIELDS()

    // Plays `effect` only while the room is the base's current room.
    void Play(SoundEffect& effect) const;

    void OnEnable() override;
    void OnAnimationEvent(std::string_view function, const engine::AnimationEventArgs& args) override;
};

// Sets the integer "RandomPosition" to 0..99 each time its state machine is entered.
class Random_Anim_Generator_Asia_Room : public engine::StateMachineBehaviour {
public:
    void OnStateMachineEnter(engine::Animator& animator, int layer) override;
};

// Sets the integer "Position" to 0..99 each time its state is entered.
class Random_Anim_Generator_Pickle : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

// True when `room` is the base's current room.
bool IsRoomInView(const Room* room);

#pragma once
// Timed events inside a modifier. Their owner (PlayerMod, ShopMod) runs, on each Evaluate(t), every
// event in order: when Check(t), Act(owner, owner's hero). An event acts once per pass over its
// segment; the owner clears `done` in its ResetData.
#include "engine/data/FieldList.h"

class PathModifier;
class Runner;

class ModEvent {
public:
    virtual ~ModEvent() = default;
    virtual bool Check(float currentTime) = 0;
    // `mod` and `hero` are valid for the call; `hero` may be null (the hero is gone).
    virtual void Act(PathModifier* mod, Runner* hero) = 0;

    bool done = false;  // the event has acted
};

// Turns the hero to face back (lookLeft) or forward once progress reaches `time`.
class TurnEvent : public ModEvent {
public:
    bool lookLeft = false;
    float time = 0;
    ENGINE_FIELDS(lookLeft, time)

    bool Check(float currentTime) override { return !done && currentTime >= time; }
    void Act(PathModifier* mod, Runner* hero) override;
};

// Reloads the hero's gun (with its animation) once progress reaches `reloadTime`, when `reload`.
class ReloadEvent : public ModEvent {
public:
    bool reload = false;
    float reloadTime = 0;
    ENGINE_FIELDS(reload, reloadTime)

    bool Check(float currentTime) override { return !done && currentTime >= reloadTime; }
    void Act(PathModifier* mod, Runner* hero) override;
};

#pragma once
// The device back key (the engine's Escape key): each frame the key goes down, the action at the
// top of the back-key stack is invoked. The stack is static and outlives scene loads; the back
// buttons of an old scene take themselves off as their objects are disabled. The handler itself
// removes nothing.
#include <list>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

class BackButtonHandler : public engine::Component {
public:
    // The back-key stack; the last element is the top. The events are owned by their back buttons.
    static std::list<engine::UIEvent<>*>& actions();

    // Appends unless already held.
    static void PushEvent(engine::UIEvent<>* action);
    static void PopEvent(engine::UIEvent<>* action);

    void Update() override;
};

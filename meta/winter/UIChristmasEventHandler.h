#pragma once
// Stand-in for the HUD's winter-event handler, to be replaced by the winter event's own code: it
// never finds the event running.
#include "engine/core/Component.h"

class UIChristmasEventHandler : public engine::Component {
public:
    void CheckForEvent() {}
};

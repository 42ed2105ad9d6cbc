#pragma once
// The HUD's winter-event handler. The game ships no winter event, so its check never finds one
// running.
#include "engine/core/Component.h"

class UIChristmasEventHandler : public engine::Component {
public:
    void CheckForEvent() {}
};

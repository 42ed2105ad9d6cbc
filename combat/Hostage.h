#pragma once
// Stand-in for the hostage, to be replaced by the combat code: only the kill event the game
// controller hears (raised once, when the hostage dies).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Hostage : public engine::Component {
public:
    static inline engine::Event<Hostage*> OnHostageKilled;
};

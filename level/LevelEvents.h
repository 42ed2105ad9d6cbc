#pragma once
// The level's end as folders above the level hear it (the missions): raised by the game
// controller, which names it Gameplay::OnLevelCompleted.
#include "engine/core/Event.h"
#include "level/patterns/Level.h"

struct LevelEvents {
    // The type of the level just won, before progress advances.
    static inline engine::Event<Level::Type> OnLevelCompleted;
};

#include "level/modifiers/ModEvent.h"

void TurnEvent::Act(PathModifier*, Player*) { done = true; }

void ReloadEvent::Act(PathModifier*, Player*) { done = true; }

/*
 * Both actions mark themselves done even when the hero is gone, so a skipped action is not retried
 * within the pass.
 */
#include "level/modifiers/ModEvent.h"

#include "engine/time/Ease.h"
#include "level/path/Runner.h"

void TurnEvent::Act(PathModifier*, Runner* hero) {
    if (hero) hero->Turn(lookLeft, 0, true, engine::Ease::InOutSine);
    done = true;
}

void ReloadEvent::Act(PathModifier*, Runner* hero) {
    if (reload && hero) {
        hero->Reload();
        hero->ReloadAnimation();
    }
    done = true;
}

#include "level/modifiers/ModEvent.h"

#include "engine/time/Ease.h"
#include "level/hero/Player.h"

void TurnEvent::Act(PathModifier*, Player* player) {
    if (player) player->Turn(lookLeft, 0, true, engine::Ease::InOutSine);
    done = true;
}

void ReloadEvent::Act(PathModifier*, Player* player) {
    if (reload && player) {
        player->Reload();
        player->ReloadAnimation();
    }
    done = true;
}

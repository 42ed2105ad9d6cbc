/*
 * Hides the promotion by deactivating its box; an empty reference is skipped.
 */
#include "foundation/VorlixPromoPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void VorlixPromoPrefab::Hide() {
    if (engine::GameObject* shown = box.Get()) shown->SetActive(false);
}

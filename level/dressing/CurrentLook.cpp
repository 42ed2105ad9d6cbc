#include "level/dressing/CurrentLook.h"

#include "level/world/WorldController.h"

std::optional<WorldId> CurrentLook() {
    WorldController* controller = WorldController::Instance();
    if (!controller) return std::nullopt;
    return controller->GetWorldId();
}

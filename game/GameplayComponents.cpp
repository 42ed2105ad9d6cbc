/*
 * Fills two lookup tables by text name: component types that the engine can create, and screen
 * methods that an event can call. The names are plain strings that the compiler cannot check
 * against their classes, so renaming a class leaves its entry as it was, and whatever looks it up
 * by that text depends on the text staying the same.
 */
#include "game/GameplayComponents.h"

#include "base/collection/UIUnlockCharacter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "screens/AndroidRateController.h"
#include "level/camera/CameraController.h"
#include "meta/missions/Contracts.h"
#include "meta/missions/UIContracts.h"
#include "meta/winter/UIChristmasEventHandler.h"
#include "game/UIGameover.h"
#include "game/UIGameplay.h"
#include "game/UILevelCompleted.h"
#include "screens/UIPause.h"

void RegisterGameplayComponents() {
    using engine::ComponentRegistry;
    using engine::EventMethods;
    ComponentRegistry::Register<CameraController>("CameraController");
    // Stand-ins of the screens and the missions, until their own code registers them.
    ComponentRegistry::Register<Contracts>("Contracts");
    ComponentRegistry::Register<UIContracts>("UIContracts");
    ComponentRegistry::Register<UIGameplay>("UIGameplay");
    ComponentRegistry::Register<UIChristmasEventHandler>("UIChristmasEventHandler");
    ComponentRegistry::Register<UILevelCompleted>("UILevelCompleted");
    // The member pointer stops compiling if Claim is renamed, but the two texts must be kept in
    // step by hand, the first with the name registered above.
    EventMethods::Register<UILevelCompleted>("UILevelCompleted", "Claim", &UILevelCompleted::Claim);
    ComponentRegistry::Register<UIGameover>("UIGameover");
    EventMethods::Register<UIGameover>("UIGameover", "Retry", &UIGameover::Retry);
    ComponentRegistry::Register<UIPause>("UIPause");
    EventMethods::Register<UIPause>("UIPause", "Resume", &UIPause::Resume);
    ComponentRegistry::Register<AndroidRateController>("AndroidRateController");
    EventMethods::Register<AndroidRateController>("AndroidRateController", "Later", &AndroidRateController::Later);
    ComponentRegistry::Register<UIUnlockCharacter>("UIUnlockCharacter");
}

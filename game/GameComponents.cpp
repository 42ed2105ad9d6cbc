#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "game/Gameplay.h"
#include "game/UIGameover.h"
#include "game/UIGameplay.h"
#include "game/UILevelCompleted.h"
#include "meta/winter/UIChristmasEventHandler.h"  // the HUD refers to it

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    using engine::EventMethods;
    ComponentRegistry::Register<Gameplay>("Gameplay");
    EventMethods::Register<Gameplay>("Gameplay", "OnBack", &Gameplay::OnBack);
    ComponentRegistry::Register<UIGameplay>("UIGameplay");
    ComponentRegistry::Register<UILevelCompleted>("UILevelCompleted");
    EventMethods::Register<UILevelCompleted>("UILevelCompleted", "Claim", &UILevelCompleted::Claim);
    ComponentRegistry::Register<UIGameover>("UIGameover");
    EventMethods::Register<UIGameover>("UIGameover", "OnSkip", &UIGameover::OnSkip);
    EventMethods::Register<UIGameover>("UIGameover", "OnRestart", &UIGameover::OnRestart);
    EventMethods::Register<UIGameover>("UIGameover", "OnHome", &UIGameover::OnHome);
}

void ResetGameStatics() {}

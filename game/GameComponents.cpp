#include "game/GameComponents.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "game/Gameplay.h"
#include "game/ScriptAim.h"
#include "game/UIGameover.h"
#include "game/UIGameplay.h"
#include "game/UIKills.h"
#include "game/UILevelCompleted.h"
#include "game/UISecretLevelComplete.h"
#include "game/UISecretMissionGameplay.h"
#include "game/UIWorldProgress.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    using engine::EventMethods;
    ComponentRegistry::Register<Gameplay>("Gameplay");
    EventMethods::Register<Gameplay>("Gameplay", "OnBack", &Gameplay::OnBack);
    ComponentRegistry::Register<UIGameplay>("UIGameplay");
    for (auto [name, method] : {std::pair{"OnOpenCustomize", &UIGameplay::OnOpenCustomize},
                                {"OnOpenOutfits", &UIGameplay::OnOpenOutfits},
                                {"OnOpenMissions", &UIGameplay::OnOpenMissions},
                                {"OnStory", &UIGameplay::OnStory},
                                {"OnOpenHouse", &UIGameplay::OnOpenHouse},
                                {"OnOpenDiceGame", &UIGameplay::OnOpenDiceGame},
                                {"OnSettings", &UIGameplay::OnSettings},
                                {"OnExitSecretMission", &UIGameplay::OnExitSecretMission},
                                {"Pause", &UIGameplay::Pause},
                                {"OnBack", &UIGameplay::OnBack},
                                {"OnQuit", &UIGameplay::OnQuit}})
        EventMethods::Register<UIGameplay>("UIGameplay", name, method);
    ComponentRegistry::Register<UIWorldProgress>("UIWorldProgress");
    ComponentRegistry::Register<UIProgressBar>("UIProgressBar");
    ComponentRegistry::Register<UISecretMissionGameplay>("UISecretMissionGameplay");
    ComponentRegistry::Register<UILevelCompleted>("UILevelCompleted");
    for (auto [name, method] : {std::pair{"OnClaim", &UILevelCompleted::OnClaim},
                                {"OnNoThanks", &UILevelCompleted::OnNoThanks},
                                {"OnClaimX5Pressed", &UILevelCompleted::OnClaimX5Pressed},
                                {"Claim", &UILevelCompleted::Claim}})
        EventMethods::Register<UILevelCompleted>("UILevelCompleted", name, method);
    ComponentRegistry::Register<UIKills>("UIKills");
    ComponentRegistry::Register<UIKilledEnemy>("UIKilledEnemy");
    ComponentRegistry::Register<UISecretLevelComplete>("UISecretLevelComplete");
    EventMethods::Register<UISecretLevelComplete>("UISecretLevelComplete", "OnGoToDiceGame",
                                                   &UISecretLevelComplete::OnGoToDiceGame);
    EventMethods::Register<UISecretLevelComplete>("UISecretLevelComplete", "Hide", &UISecretLevelComplete::Hide);
    ComponentRegistry::Register<UIGameover>("UIGameover");
    EventMethods::Register<UIGameover>("UIGameover", "OnSkip", &UIGameover::OnSkip);
    EventMethods::Register<UIGameover>("UIGameover", "OnRestart", &UIGameover::OnRestart);
    EventMethods::Register<UIGameover>("UIGameover", "OnHome", &UIGameover::OnHome);
}

void ResetGameStatics() {
    UIGameplay::ResetStatics();
    UILevelCompleted::ResetStatics();
    UIKills::ResetStatics();
    ScriptAim::Reset();
}

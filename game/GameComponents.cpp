/*
 * Enters the game folder's component types and their callable handlers in the engine's registry,
 * and puts the folder's static state back to its start values for a new boot. A type is registered
 * before its handlers are listed.
 */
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
    ENGINE_REGISTER(Gameplay);
    ENGINE_METHODS(Gameplay, OnBack);
    ENGINE_REGISTER(UIGameplay);
    ENGINE_METHODS(UIGameplay, OnOpenCustomize, OnOpenOutfits, OnOpenMissions, OnStory, OnOpenHouse, OnOpenDiceGame,
                   OnSettings, OnExitSecretMission, Pause, OnBack, OnQuit);
    ENGINE_REGISTER(UIWorldProgress, UIProgressBar, UISecretMissionGameplay, UILevelCompleted);
    ENGINE_METHODS(UILevelCompleted, OnClaim, OnNoThanks, OnClaimX5Pressed, Claim);
    ENGINE_REGISTER(UIKills, UIKilledEnemy, UISecretLevelComplete);
    ENGINE_METHODS(UISecretLevelComplete, OnGoToDiceGame, Hide);
    ENGINE_REGISTER(UIGameover);
    ENGINE_METHODS(UIGameover, OnSkip, OnRestart, OnHome);
}

// Gameplay's own instance pointer is not reset here; Gameplay::OnDestroy clears it.
void ResetGameStatics() {
    UIGameplay::ResetStatics();
    UILevelCompleted::ResetStatics();
    UIKills::ResetStatics();
    ScriptAim::Reset();
}

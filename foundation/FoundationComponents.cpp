/*
 * Gathers the folder's start-up work in two functions: one registers component and animator
 * behaviour types with the engine, the other returns static state to its start values so that a
 * new run does not inherit the last one's. The sound types have their own pair of functions,
 * called from here.
 */
#include "foundation/FoundationComponents.h"

#include "engine/anim/BehaviourRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"  // the localised-text components hold texts
#include "foundation/AnalyticsLogger.h"
#include "foundation/AnimationEvent.h"
#include "foundation/Debugger.h"
#include "foundation/DontDestroy.h"
#include "foundation/EntryRandomiser.h"
#include "foundation/ForceRotation.h"
#include "foundation/GameResources.h"
#include "foundation/GameServices.h"
#include "foundation/KeepRotation.h"
#include "foundation/LoadingController.h"
#include "foundation/SoundComponents.h"
#include "foundation/Stats.h"
#include "foundation/TimeScaleController.h"
#include "foundation/Tracker.h"
#include "foundation/UIFader.h"
#include "foundation/Var.h"
#include "foundation/VorlixKitApp.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "foundation/VorlixKitServerTime.h"
#include "foundation/VorlixPromoPrefab.h"
#include "foundation/records/NewPatterns.h"
#include "foundation/records/RoomBonus.h"

void RegisterFoundationComponents() {
    ENGINE_REGISTER(KeepRotation, ForceRotation, AnimationEvent, VorlixKitLocalizedUIText, VorlixPromoPrefab,
                    LoadingController, DontDestroy, GameResources, TimeScaleController, UIFader);
    ENGINE_REGISTER(Utils::FpsCounterUi);
    ENGINE_REGISTER(SimpleScreenshot);
    ENGINE_REGISTER_BEHAVIOUR(EntryFloatRandomiser, EntryOnceFloatRandomiser, EntryRandomiser);
    RegisterSoundComponents();
}

// Must not run during a configuration load, since it empties the tables that load fills.
void ResetFoundationStatics() {
    Var::secretMissionEnabled = false;
    Var::heavyConfig.Reset();  // parsed again from the remote record the new run delivers
    Stats::ResetStatics();
    Tracker::ResetStatics();
    // This also drops the level-started and line-drawing callbacks, so they have to be set after
    // the reset.
    Debugger::ResetStatics();
    GameServices::interstitialPlaying = false;
    IRoomBonuses::SetCurrent(nullptr);
    NewPatterns::trace = false;
    GameResources::DEBUG_TIME = false;
    // GameResources::Awake subtracts this from the time since start-up; a leftover value would
    // make loading look shorter than it was.
    LoadingController::timeInBackground = 0;
    ResetSoundStatics();
    AnalyticsLogger::ResetStatics();
    VorlixKitApp::ResetStatics();
    VorlixKitServerTime::Reset();
    TimeScaleController::ResetStatics();
}

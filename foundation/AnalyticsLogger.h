#pragma once
// Stand-in for the analytics events, to be replaced by the analytics code: the one event the game
// controller sends, in the form the SDK logs it.
#include "foundation/VorlixKit.h"

class AnalyticsLogger {
public:
    // A secret-mission level starts running; missionLevel is the mission index + 1.
    static void LogSecretMissionStarted(int missionLevel, int contractNumber) {
        VorlixKit::trackEvent("secret_mission_started", contractNumber, missionLevel);
    }
};

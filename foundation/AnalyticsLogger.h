#pragma once
// Stand-in for the analytics events, to be replaced by the analytics code: the events the game
// controller and the level handlers send, in the form the SDK logs them (the level description
// event and the hero's gun and pattern are left to the analytics code).
#include "engine/time/Time.h"
#include "foundation/VorlixKit.h"

class Level;
class Player;

class AnalyticsLogger {
public:
    // A secret-mission level starts running; missionLevel is the mission index + 1.
    static void LogSecretMissionStarted(int missionLevel, int contractNumber) {
        VorlixKit::trackEvent("secret_mission_started", contractNumber, missionLevel);
    }

    // ---- levels (level: the number counted from 1) ----
    static void LogLevelStarted(int level, const Level*, const Player*) { VorlixKit::trackLevelStarted(level); }
    static void LogLevelCopleted(int level, const Level*, const Player*) { VorlixKit::trackLevelCompleted(level, 0); }
    static void LogLevelFailed(int level, const Level*, const Player*) { VorlixKit::trackLevelFailed("", level, 0, ""); }
    // Secret-mission levels report the whole seconds of game time since their start.
    static void LogSecretLevelStarted(const Level*, const Player*) {
        secretStartTime_ = engine::Time::Elapsed();
        VorlixKit::trackEvent("secret_mission_level_started");
    }
    static void LogSecretLevelCompleted(const Level*, const Player*) {
        VorlixKit::trackEvent("secret_mission_level_completed", SecretSeconds());
    }
    static void LogSecretLevelFailed(const Level*, const Player*) {
        VorlixKit::trackEvent("secret_mission_level_failed", SecretSeconds(), 0, "");
    }
    static void ResetStatics() { secretStartTime_ = 0; }

private:
    static int SecretSeconds() { return int(engine::Time::Elapsed() - secretStartTime_); }
    static inline double secretStartTime_ = 0;
};

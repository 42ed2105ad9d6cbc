#pragma once
// The level-flow strategy the game controller starts, wins, loses and skips a level through: one
// per level, chosen at set-up (SecretLevelHandler for a secret mission, LevelHandler otherwise),
// living until the scene reloads. It owns what differs between the main track and the secret
// missions: the screens that end a level, how progress advances, the analytics, the adaptive
// difficulty and what a skip pays. Every lasting effect goes through the save store; the handler
// keeps no stored state of its own.
//
// Delayed steps run on unscaled time and are never cancelled: a scheduled screen opens even when
// another screen is open by then. Main thread only.
#include "engine/core/Ref.h"

class Gameplay;
class Level;

class LevelHandler {
public:
    // The game controller (the handler's owner) and the scene's level; all three live until the
    // scene reloads.
    LevelHandler(Gameplay* gameplay, Level* level);
    virtual ~LevelHandler() = default;

    // The run of a main-track level has started; never true for a secret mission.
    bool LevelStarted() const { return _levelStarted; }

    virtual void OnEventActive();
    // The HUD turns into the in-level HUD; the start is reported.
    virtual void OnLevelStarted();
    // When setNext, progress advances first (Gameplay::SetNext); then the level is won after 0.15 s.
    virtual void OnLevelFinished(bool setNext);
    virtual void ShowLevelComplete();
    // Progress: the boss index on a boss level, the level record, the stage, the HUD's stages, the
    // level number and the shop cooldowns.
    virtual void SetNextLevel();
    // The loss is reported, the adaptive value moves down (by default -0.02 for the first loss since
    // a win, -0.01 after), the game-over screen opens after `delay` s and the loss count goes up.
    virtual void ShowLevelFailed(float delay);
    // After `delay` s the end of the HUD, then the rate prompt or the level-complete screen; the
    // adaptive value goes up, the loss count is reset, the store flushed and the win reported.
    virtual void LevelCompleted(float delay);
    virtual void SetCheckpoint();
    // Progress advances as if won, the store is flushed, the skip is reported as a win and the
    // scene restarts without showing the level-complete screen.
    virtual void OnSkip();

protected:
    // The adaptive value moves by the first-loss step when no loss has been counted since the last
    // win, else by the further-loss step.
    static void LowerAdaptiveDifficulty();
    // After `delay` s: the failed-level interstitial, the end of the HUD, the game-over screen.
    void ScheduleGameOver(float delay) const;

    engine::Ref<Level> _level;
    engine::Ref<Gameplay> _gameplay;
    bool _levelStarted = false;
};

// The secret-mission track's handler (declared apart; included here so the game controller, which
// chooses between the two, needs only this header).
#include "game/SecretLevelHandler.h"

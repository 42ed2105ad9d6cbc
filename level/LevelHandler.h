#pragma once
// The level-flow strategy the game controller starts, wins, loses and skips a level through: one
// per level, chosen at set-up (SecretLevelHandler for a secret mission, LevelHandler otherwise),
// living until the scene reloads. Delays are of unscaled time. Main thread only.
class Gameplay;
class Level;

class LevelHandler {
public:
    // Both live in the game scene with the handler's owner (the controller); valid for its life.
    LevelHandler(Gameplay* gameplay, Level* level) : _level(level), _gameplay(gameplay) {}
    virtual ~LevelHandler() = default;

    // The run has started (a main-track level only).
    bool LevelStarted() const { return _levelStarted; }

    virtual void OnEventActive();
    virtual void OnLevelStarted();
    // When setNext, progress advances first; then the level is won after 0.15 s.
    virtual void OnLevelFinished(bool setNext);
    virtual void ShowLevelComplete();
    virtual void SetNextLevel();
    virtual void ShowLevelFailed(float delay);
    virtual void LevelCompleted(float delay);
    virtual void SetCheckpoint();
    virtual void OnSkip();

protected:
    Level* _level;
    Gameplay* _gameplay;
    bool _levelStarted = false;
};

class SecretLevelHandler : public LevelHandler {
public:
    using LevelHandler::LevelHandler;
};

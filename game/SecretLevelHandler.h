#pragma once
// The level flow of a secret mission: its own analytics and completion screen, no rate prompt, its
// own track of stages ("secret_mission_level" and the secret world progress), the adaptive value
// moved without touching the loss count, and a skip that pays the mission's dice and puzzle pieces.
#include "game/LevelHandler.h"

class SecretLevelHandler : public LevelHandler {
public:
    using LevelHandler::LevelHandler;

    void OnEventActive() override;
    void OnLevelStarted() override;
    void OnLevelFinished(bool setNext) override;
    void ShowLevelComplete() override;
    void SetNextLevel() override;
    void ShowLevelFailed(float delay) override;
    void LevelCompleted(float delay) override;
    // Pays the finished mission's dice and puzzle pieces, then ends the mission as a win. Only the
    // first skip of the level pays and finishes it: a repeated skip (a second skip event from the
    // game-over screen or its advert) is ignored, and no screen shown afterwards pays again.
    void OnSkip() override;

    // What the skip paid (both 0 before it).
    int SkipDicePaid() const { return skipDice_; }
    int SkipPuzzlesPaid() const { return skipPuzzles_; }

private:
    bool skipped_ = false;
    int skipDice_ = 0;
    int skipPuzzles_ = 0;
};

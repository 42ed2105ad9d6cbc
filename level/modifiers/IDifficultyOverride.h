#pragma once
// Implemented by components that sit beside a TimeMod and cap its adaptive difficulty while their
// segment runs (the TimeMod reads them when the hero enters the pattern).
class IDifficultyOverride {
public:
    virtual ~IDifficultyOverride() = default;
    // The highest adaptive-difficulty addend allowed while the segment runs.
    virtual float GetMaxDifficulty() = 0;
};

#pragma once
// Stand-in for the per-level kill tally, to be replaced by the statistics code: the tally kept as
// a plain count in memory (nothing stored), with the three calls the game controller makes.
class Tracker {
public:
    static inline int kills = 0;          // kills of the level being played
    static inline int previousKills = 0;  // the tally of the last won level

    // At level set-up: the stored tally (the stand-in keeps the one in memory).
    static void Load() {}
    // A won level: its tally becomes the previous one and the running tally empties.
    static void Clear() {
        previousKills = kills;
        kills = 0;
    }
    // A lost level: the tally is dropped.
    static void Reset() { kills = 0; }
    // A checkpoint is stored: the tally so far is kept (the stand-in keeps it in `saved`).
    static inline int saved = 0;
    static void Save() { saved = kills; }
};

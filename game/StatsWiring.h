#pragma once
// The statistics and the analytics hear the combat, level and controller events here: the game
// layer is the one that sees both sides. WireStats runs at boot, after the folders' statics are
// reset, and first drops the previous boot's subscriptions. Main thread only.
#include "foundation/AnalyticsLogger.h"

namespace engine {
class GameObject;
}
class Level;
class Player;

namespace game {

// Stats::Init, then the events Stats cannot include turned into its handlers' plain values.
void WireStats();
void ResetStatsWiring();

// The Hostage components on the pattern object and its active descendants whose threat is alive.
int AliveHostages(const engine::GameObject& pattern);

// What the level events report of the level and the hero; either may be null.
AnalyticsLogger::LevelInfo AnalyticsLevel(const Level* level, const Player* player);

}  // namespace game

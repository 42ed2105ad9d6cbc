#pragma once
// The human enemies of the pattern the hero is in: every HumanEnemy below each segment of his
// current pattern, segment by segment; none when he is in no pattern. Homing and mind-control
// bullets choose among them.
#include <vector>

namespace engine {
class GameObject;
}
class HumanEnemy;
class Player;

namespace PatternEnemies {

std::vector<HumanEnemy*> Of(const Player* hero);
// The hero: the owner's Player when the shooter is the hero, else the scene's object tagged
// "Player"; none without either.
Player* HeroFor(const engine::GameObject* owner);

}  // namespace PatternEnemies

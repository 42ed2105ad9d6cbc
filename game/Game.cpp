#include "game/Game.h"

namespace game {

void RegisterComponents() {}

std::string FirstScene() { return "Boot"; }

}  // namespace game

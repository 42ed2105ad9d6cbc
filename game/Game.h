#pragma once
// The game's entry for the program: registers the game's component types and names the first scene.
#include <string>

namespace game {

void RegisterComponents();
// The scene the program opens first.
std::string FirstScene();

}  // namespace game

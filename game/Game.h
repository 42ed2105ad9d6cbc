#pragma once
// The game's entry for the program: what runs before the first scene, and which scene that is.
#include <string>

namespace game {

// Once, after the engine and the SDK stand-in exist and before the first scene loads: registers
// the game's component types and starts the publisher SDK through the game's bridge.
void Init();
// The component and state-behaviour types that templates may name (also for tests).
void RegisterComponents();
// The scene the program opens first.
std::string FirstScene();
// The player has confirmed quitting: the program stops after the current frame.
bool QuitRequested();

}  // namespace game

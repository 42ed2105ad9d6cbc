#pragma once
// The game's entry: the boot that game::Host (game/Host.h) runs for the program, the tests, the
// benchmarks and the fuzz targets, which scene comes first, and whether the player asked to quit.
#include <string>

namespace game {

// Once per engine, after the engine and the SDK exist and before the first scene loads:
// every component type templates may name (RegisterComponents), every mutable static of the game
// back to its start value (ResetStatics, so a second boot in one process starts like the first),
// and the publisher SDK started through the game's bridge.
void Boot();
// The engine's component types, then each folder's Register...Components, in the stack's order;
// later calls change nothing.
void RegisterComponents();
// Each folder's Reset...Statics, in the stack's order.
void ResetStatics();
// The scene the program opens first.
std::string FirstScene();
// The player has confirmed quitting: the program stops after the current frame.
bool QuitRequested();

}  // namespace game

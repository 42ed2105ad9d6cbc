#pragma once
// The panel system's share of the game's start (game::Boot): its component types and the methods
// scene buttons may call, and every mutable static of the folder back to its start value.
void RegisterScreenComponents();
void ResetScreenStatics();

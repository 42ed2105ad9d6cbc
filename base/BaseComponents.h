#pragma once
// The base's share of the game's start (game::Boot): its component types, and every mutable
// static of the folder back to its start value.
void RegisterBaseComponents();
void ResetBaseStatics();

#pragma once
// Combat's share of the game's start (game::Boot): its component types, and every mutable static
// of the folder back to its start value.
void RegisterCombatComponents();
void ResetCombatStatics();

#pragma once
// The level's share of the game's start (game::Boot): the component types of its paths,
// modifiers, hero, camera, patterns and worlds, and every mutable static of the folder back to
// its start value.
void RegisterLevelComponents();
void ResetLevelStatics();

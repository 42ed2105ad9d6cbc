#pragma once
// The missions', events' and shops' share of the game's start (game::Boot): their component types,
// and every mutable static of the folder back to its start value.
void RegisterMetaComponents();
void ResetMetaStatics();

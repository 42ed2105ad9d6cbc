#pragma once
// The movers' share of combat's start: the drone and the walkers and flyers of enemy spots.
void RegisterMoverComponents();

#pragma once
// The game folder's component types (the controller, the home menu and HUD, the level-end
// screens) and its mutable statics.
void RegisterGameComponents();
void ResetGameStatics();

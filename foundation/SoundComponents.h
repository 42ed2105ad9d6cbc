#pragma once
// The sound, switch and haptic parts of the foundation: their component types (with the engine's
// audio components the game's templates hold) and their statics.
void RegisterSoundComponents();
void ResetSoundStatics();

#pragma once
// The spots' share of combat's start: their component types and their statics.
void RegisterSpotComponents();
void ResetSpotStatics();

#pragma once
// The weekly board game's component types and its mutable statics back to their start values.
void RegisterWeeklyComponents();
void ResetWeeklyStatics();

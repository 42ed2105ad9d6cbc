#pragma once
// The hazards' share of the combat folder's start: barrels, mines, traps, movers and their statics.
void RegisterHazardComponents();
void ResetHazardStatics();

#pragma once
// The hazards' share of combat's start: barrels, mines, balloons, implosions and their statics.
void RegisterHazardComponents();
void ResetHazardStatics();

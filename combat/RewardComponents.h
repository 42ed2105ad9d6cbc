#pragma once
// The share of combat's start for the ammo indicators and stones power, the reward tokens and the
// bonus pickups: their component types and their mutable statics.
void RegisterRewardComponents();
void ResetRewardStatics();

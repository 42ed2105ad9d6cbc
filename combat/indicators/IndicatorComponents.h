#pragma once
// The indicators' share of combat's start: the ammo indicators and the stones power, and its
// statics.
void RegisterIndicatorComponents();
void ResetIndicatorStatics();

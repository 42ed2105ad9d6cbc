#pragma once
// The kills' share of combat's start: the kill methods and effects, and the stones power's default
// effect for the enemies.
void RegisterKillComponents();
void ResetKillStatics();

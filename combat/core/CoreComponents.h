#pragma once
// The shared contracts' share of combat's start: threats, guns and the gun set, projectiles and
// ricochet props; and their statics (the bad bullet counts already logged, the blood effect).
void RegisterCoreComponents();
void ResetCoreStatics();

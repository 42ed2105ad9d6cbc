#pragma once
// The enemies' share of combat's start: their component types and their statics.
void RegisterEnemyComponents();
void ResetEnemyStatics();

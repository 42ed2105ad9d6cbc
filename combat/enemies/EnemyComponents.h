#pragma once
// The enemies' share of the combat folder's start: their component types and statics.
void RegisterEnemyComponents();
void ResetEnemyStatics();

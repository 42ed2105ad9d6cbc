#pragma once
// The guns' share of combat's start: the gun kinds (gravity gun, throwable, BFG).
void RegisterGunComponents();

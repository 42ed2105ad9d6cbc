#pragma once
// The projectiles' share of combat's start: the projectile kinds and the rocket's hit effect.
void RegisterProjectileComponents();

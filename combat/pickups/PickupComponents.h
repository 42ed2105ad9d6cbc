#pragma once
// The pickups' share of combat's start: bonus pickups, their flight and the kill that sends an
// effect to the shooter.
void RegisterPickupComponents();

#pragma once
// The gun set, the guns, the projectiles and the ricochet props.
void RegisterGunComponents();

#pragma once
// The gun set, the guns, the projectiles and the ricochet props.
void RegisterGunComponents();
// The gun rules' statics (the bad bullet counts already logged), as a new process has them.
void ResetGunStatics();

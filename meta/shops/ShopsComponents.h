#pragma once
// The shops' component types and their statics, for the folder's registration.
void RegisterShopsComponents();
void ResetShopsStatics();

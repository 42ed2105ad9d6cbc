#pragma once
// Registers the panel system's component types and the methods scene buttons may call.
void RegisterScreenComponents();

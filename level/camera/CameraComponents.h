#pragma once
// The camera's component types that templates may name.
void RegisterCameraComponents();

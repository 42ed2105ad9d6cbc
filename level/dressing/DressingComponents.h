#pragma once
// The scene-dressing component types that templates may name, and the dressing's statics.
void RegisterDressingComponents();
void ResetDressingStatics();

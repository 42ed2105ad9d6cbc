#pragma once
// Registers the component types of the worlds so templates can name them, and puts the worlds'
// statics back to their start values.
void RegisterWorldComponents();
void ResetWorldStatics();

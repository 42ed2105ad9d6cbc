#pragma once
// Registers the component types of the level and its pattern lists so templates can name them,
// and puts the level's statics back to their start values.
void RegisterPatternComponents();
void ResetPatternStatics();

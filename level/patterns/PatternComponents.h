#pragma once
// Registers the component types of the level and its pattern lists so templates can name them.
void RegisterPatternComponents();

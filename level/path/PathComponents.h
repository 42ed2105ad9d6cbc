#pragma once
// Registers the component types of the paths and pattern sets so templates can name them.
void RegisterPathComponents();

#pragma once
// Registers the component types of the worlds so templates can name them.
void RegisterWorldComponents();

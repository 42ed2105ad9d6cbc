#pragma once
// Registers the component types of the path modifiers so templates can name them.
void RegisterModifierComponents();

#pragma once
// Registers the component types of the hero so templates can name them.
void RegisterHeroComponents();

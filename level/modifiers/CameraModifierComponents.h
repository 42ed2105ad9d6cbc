#pragma once
// Registers the alternative-path, animation, hero-speed and camera modifiers with the component
// registry. Called once from RegisterModifierComponents.
void RegisterCameraModifierComponents();

#pragma once
// Registers the checkpoint, finish, shop, boss and collectables modifiers and the checkpoint
// marker with the component registry. Called once from RegisterModifierComponents.
void RegisterEndModifierComponents();

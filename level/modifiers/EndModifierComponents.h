#pragma once
// Registers the checkpoint, finish, shop, boss and collectables modifiers (and the stand-ins of
// the combat pieces they address) with the component registry. Called once from
// RegisterModifierComponents.
void RegisterEndModifierComponents();

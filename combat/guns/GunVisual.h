#pragma once
// A gun's 3D model inside a screen, for every screen that shows guns (the gun collection, the
// shops, the reward cards): the looks of the gun's catalogue model alone (its meshes and
// materials; no gun behaviour, sounds or particles), on the layer "UI", centred on a holder and
// scaled to fit a box. The holder must sit below a canvas; when neither it nor a parent carries
// an engine::UIModel, one is added to the nearest rect transform at or above it, so the canvas
// draws the model (see engine/ui/UIModel.h). Turn the holder to turn the gun. Main thread only.
//
//   GunVisual::AddToUI(*gun, holder, skin, 0.175f, 0.125f, 500);  // a cell of the gun screen
#include "foundation/records/WeaponsData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace GunVisual {

// The object of the gun's model that carries its looks: the model's root when it or anything
// below it has a mesh renderer, loading the model on first use; null for a gun without a model
// or a model without a mesh renderer.
const engine::GameObject* Extract(const WeaponsData::WeaponData& data);

// Builds the looks under `previewParent` at its origin, centred on its box (the shuriken's,
// gun 1004, is offset by the box's centre the other way), and sets the holder's uniform scale to
// min(maxSizeX / half width, maxSizeY / half height) x maxScale; a model with no mesh (an empty
// box) keeps the holder's scale 1, with one logged error. A skinId above 0 with a skin set wears
// skin |skinId mod count| (its mesh on the first mesh renderer, its texture as that renderer's
// main texture); 0 is the model's own look. Returns the built model, or null (nothing built) when
// Extract finds none.
engine::GameObject* AddToUI(const WeaponsData::WeaponData& data, engine::Transform& previewParent, int skinId,
                            float maxSizeX, float maxSizeY, float maxScale);

}  // namespace GunVisual

#pragma once
// Dresses any character model that wears outfits (the hero, a screen's preview character) in one
// outfit: the catalogue's entry for it (the Default entry for an outfit the catalogue lacks) gives
// the first skinned mesh renderer at or below the model's descendant "Cube" its mesh and colour
// (the renderer keeps its own look when there is no catalogue), and the model's AddonManager
// (added to the model when it has none) hangs the outfit's attachments on the model's bones, on
// `layer`: the hero passes "Player", a preview screen "UI". Main thread only.
//
//   OutfitDressing::Dress(previewCharacter, Unlocks::Outfit(Var::GetCharacterVariant()), "UI");
#include <string_view>

#include "foundation/records/Unlocks.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace engine

namespace OutfitDressing {

// The dressed renderer; null (logged) when the model has no skinned mesh below "Cube", in which
// case only the attachments are dressed.
engine::SkinnedMeshRenderer* Dress(engine::GameObject& model, Unlocks::Outfit outfit, std::string_view layer);

}  // namespace OutfitDressing

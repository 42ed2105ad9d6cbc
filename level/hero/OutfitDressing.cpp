/*
 * Dresses a model in two independent steps: first the mesh and colour of its renderer, then the
 * attachments through its AddonManager. A missing renderer or catalogue skips only the first step,
 * so the attachments are updated in either case. Dressing the same model again reuses its
 * AddonManager, which removes the previous outfit's attachments first.
 */
#include "level/hero/OutfitDressing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "foundation/GameResources.h"
#include "foundation/TransformExtensions.h"
#include "level/hero/AddonManager.h"

namespace OutfitDressing {

engine::SkinnedMeshRenderer* Dress(engine::GameObject& model, Unlocks::Outfit outfit, std::string_view layer) {
    engine::SkinnedMeshRenderer* renderer = nullptr;
    // The search includes inactive objects, so a hidden model can be dressed before it is shown.
    if (engine::Transform* cube = TransformExtensions::FindDeepChild(model.GetTransform(), "Cube"))
        renderer = cube->GetGameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (!renderer)
        engine::Log::Warning("OutfitDressing: '", model.Path(),
                           "' has no skinned mesh at or below a child \"Cube\"; give the model one to show its outfit");
    const GameResources* catalogue = GameResources::Instance();
    if (const PlayerVariations::PlayerVariant* entry = catalogue ? catalogue->GetOutfit(outfit) : nullptr; entry && renderer) {
        // An entry without a mesh changes only the colour.
        if (!entry->mesh.empty()) renderer->mesh = entry->mesh;
        renderer->GetMaterial().SetColorProperty(entry->mat);
    }
    AddonManager* addons = model.GetComponent<AddonManager>();
    if (!addons) addons = &model.AddComponent<AddonManager>();
    addons->UpdateAddons(outfit, layer);
    return renderer;
}

}  // namespace OutfitDressing

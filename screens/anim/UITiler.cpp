/*
 * At Start, takes the material named by the object's image and runs an endless tween on its
 * offset, the tween's two functions holding the loaded material.
 */
#include "screens/anim/UITiler.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/time/Tweens.h"

using namespace engine;

void UITiler::Start() {
    _img = GetGameObject().GetComponent<Image>();
    Image* image = _img.Get();
    // A missing image, an empty material name and a failed load all give null here, so they share
    // the one way out below.
    std::shared_ptr<Material> material =
        image && !image->material.empty() ? Resources::Load<Material>(image->material) : nullptr;
    if (!material) {
        Log::Warning("Using default material for UITiler!");
        return;
    }
    // The material is shared: every image on it scrolls alike, as a shared texture offset does.
    Tweens::To([material] { return material->GetFloat("_MainTex_OffsetX"); },
               [material](float x) { material->SetFloat("_MainTex_OffsetX", x); }, 1.0f, time)
        .SetEase(ease)
        .SetLoops(-1, LoopType::Incremental)
        .SetTarget(image);
}

/*
 * Builds a colour tween whose getter and setter reach the renderer through a Ref, so a step that
 * runs after the renderer is gone reads white and writes nothing instead of using a dangling
 * pointer.
 */
#include "combat/hazards/MaterialTween.h"

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tweens.h"

engine::Tween TweenMaterialColor(engine::MeshRenderer& renderer, const engine::Color& end, float duration) {
    const engine::Ref<engine::MeshRenderer> target(&renderer);
    return engine::Tweens::To<engine::Color>(
               [target] {
                   engine::MeshRenderer* r = target.Get();
                   return r ? r->GetMaterial().GetColor("_Color") : engine::Color(1);
               },
               [target](const engine::Color& c) {
                   if (engine::MeshRenderer* r = target.Get()) r->GetMaterial().SetColor("_Color", c);
               },
               end, duration)
        .SetTarget(&renderer);
}

/*
 * Drives the marker's look by writing one material colour. Awake finds the glow first, so that the
 * search for the main renderer can leave it out, then starts an endless blink. Activate ends that
 * blink before it sets the steady colours. Both renderers are read through Refs at each use, and a
 * missing one is skipped.
 */
#include "level/modifiers/CheckPointObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Tweens.h"
#include "foundation/SoundEffect.h"

namespace {

constexpr const char* kColor = "_Color";

// Depth first: a child's own renderer is taken before those below it, and the root's own is not
// considered. The whole `skip` branch is passed over; with a null `skip` every child is searched.
engine::Renderer* FirstRenderer(const engine::Transform& root, const engine::Transform* skip) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        const engine::Transform* child = root.GetChild(i);
        if (child == skip) continue;
        if (engine::Renderer* r = child->GetGameObject().GetComponent<engine::Renderer>()) return r;
        if (engine::Renderer* r = FirstRenderer(*child, skip)) return r;
    }
    return nullptr;
}

}  // namespace

void CheckPointObject::Awake() {
    const engine::Transform& root = GetTransform();
    engine::Transform* glow = root.Find("Glow");
    if (glow) _glow = glow->GetGameObject().GetComponentInChildren<engine::Renderer>(true);
    _renderer = FirstRenderer(root, glow);
    StartBlinking();
}

void CheckPointObject::StartBlinking() {
    engine::Renderer* renderer = _renderer.Get();
    if (!renderer) return;
    renderer->GetMaterial().SetColor(kColor, inactive2);
    // Ends an earlier blink, since two tweens would otherwise write the same colour.
    _blinking.Kill();
    // The renderer is below this marker, so the tween ends with it; it is still read through the Ref.
    _blinking = engine::Tweens::To(
                    [this] {
                        engine::Renderer* r = _renderer.Get();
                        return r ? r->GetMaterial().GetColor(kColor) : inactive2;
                    },
                    [this](engine::Color c) {
                        if (engine::Renderer* r = _renderer.Get()) r->GetMaterial().SetColor(kColor, c);
                    },
                    inactive, 0.5f)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetTarget(this);
}

void CheckPointObject::Activate() {
    _activated = true;
    // Has to come before the colour is set, as a running blink would write over it.
    _blinking.Kill();
    if (engine::Renderer* renderer = _renderer.Get()) renderer->GetMaterial().SetColor(kColor, active);
    if (engine::Renderer* glow = _glow.Get()) glow->GetMaterial().SetColor(kColor, {active.r, active.g, active.b, 0.5f});
}

void CheckPointObject::Play() {
    if (sfx) sfx->Play();
}

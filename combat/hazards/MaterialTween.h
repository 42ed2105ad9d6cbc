#pragma once
// Tweens the "_Color" of a renderer's own material; the tween ends with the renderer.
#include "engine/core/Math.h"
#include "engine/time/Tween.h"

namespace engine {
class MeshRenderer;
}

engine::Tween TweenMaterialColor(engine::MeshRenderer& renderer, const engine::Color& end, float duration);

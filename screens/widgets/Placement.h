#pragma once
// Geometry shared by the bubble widgets (PopoverBubble, Popover).
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace placement {

// std::clamp that tolerates lo > hi (a box wider than its room): the middle of the two.
inline float Clamp(float v, float lo, float hi) { return lo > hi ? (lo + hi) * 0.5f : std::clamp(v, lo, hi); }

// Moves `rect` so its pivot lies on the world point, keeping its own depth.
void PutPivotAt(engine::RectTransform& rect, const engine::Vector3& world);

// The arrow of a bubble: turned half round (pointing up) when the bubble hangs below its point,
// at local y `y`, and slid towards the screen point by at most 0.3 of the bubble's width.
void PlaceArrow(engine::RectTransform& arrow, const engine::RectTransform& bubble, const engine::Vector2& screenPoint,
                const engine::Camera* camera, bool pointingUp, float y);

}  // namespace placement

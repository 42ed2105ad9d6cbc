#pragma once
// Effects on a graphic of the same object: an outline around it, and a colour gradient across it
// (bottom to top, or left to right) that multiplies its colour. The gradient can be replaced at
// run time.
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "engine/time/Gradient.h"

namespace engine {

class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};  // canvas units
    ENGINE_FIELDS(effectColor, effectDistance)
};

class GradientEffect : public Component {
public:
    enum class Direction : int { Vertical, Horizontal };
    Direction direction = Direction::Vertical;
    Gradient gradient = Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 1});
    ENGINE_FIELDS(direction, gradient)

    void SetGradient(Gradient g) { gradient = std::move(g); }
    // The multiplier at a point of the rectangle: 0 at the bottom (or left) edge, 1 at the top (or right).
    Color ColorAt(float t) const { return gradient.Evaluate(t); }
};

}  // namespace engine

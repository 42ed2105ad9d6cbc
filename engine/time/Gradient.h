#pragma once
// Colour gradients: colour keys (rgb) and alpha keys, each at a time in [0, 1], evaluated apart
// and combined. Blend interpolates linearly between neighbouring keys; Fixed holds each key's
// value over the span that ends at it. Outside the keys a gradient holds its end keys. No colour
// keys reads white, no alpha keys reads opaque.
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/data/FieldTraitsFwd.h"

namespace engine {

struct GradientColorKey {
    Color color{1, 1, 1, 1};  // alpha ignored
    float time = 0;
    ENGINE_FIELDS(color, time)
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    ENGINE_FIELDS(alpha, time)
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
public:
    Gradient() = default;
    // Keys in any order; they are sorted by time.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);
    // From one colour (its alpha included) to another.
    static Gradient Between(const Color& from, const Color& to);

    Color Evaluate(float time) const;

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
    GradientMode Mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

// Serialised as {"mode": 0 (blend) or 1 (fixed), "colorKeys": [...], "alphaKeys": [...]}.
template <> struct FieldTraits<Gradient> {
    static bool Read(const Json& j, Gradient& v, FieldReader& r);
    static Json Write(const Gradient& v);
};

}  // namespace engine

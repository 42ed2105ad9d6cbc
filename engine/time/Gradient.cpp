/*
 * Evaluates colour and opacity from two separate lists of timed keys and joins the results. Both
 * lists go through the same Sample template, which needs them sorted; SetKeys sorts them, and the
 * constructor, Between and the JSON reader all arrive there.
 */
#include "engine/time/Gradient.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/data/Json.h"

namespace engine {
namespace {

// Stable, so keys of equal time keep their given order. For such a pair between the end keys,
// Sample returns the first at that exact time and blends onward from the second.
template <class Key> void SortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Evaluates sorted keys with `value(key)`; `fallback` when there are none.
template <class Key, class V, class Get>
V Sample(const std::vector<Key>& keys, float time, GradientMode mode, V fallback, Get value) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return value(keys.front());
    if (time >= keys.back().time) return value(keys.back());
    // Finds the first key at or after `time`. The end checks above leave it a key before it, which
    // the blend below reads.
    const auto next = std::lower_bound(keys.begin(), keys.end(), time,
                                       [](const Key& k, float t) { return k.time < t; });
    // With keys at 0, 0.5 and 1, Fixed at 0.3 returns the key at 0.5. An exact hit needs no
    // blending in either mode.
    if (mode == GradientMode::Fixed || next->time == time) return value(*next);
    const Key& k0 = *(next - 1);
    const float span = next->time - k0.time;
    // Time 0.3 between keys at 0.2 and 0.6 gives t = 0.25.
    const float t = span > 0 ? (time - k0.time) / span : 1;
    return value(k0) + (value(*next) - value(k0)) * t;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : mode_(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(const Color& from, const Color& to) {
    // Alpha needs keys of its own, since Evaluate drops the alpha of a colour key.
    return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

// Replaces both lists and leaves the mode alone.
void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    SortKeys(colorKeys_);
    SortKeys(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
    const Vector3 rgb = Sample(colorKeys_, time, mode_, Vector3(1, 1, 1),
                               [](const GradientColorKey& k) { return Vector3(k.color); });
    const float a = Sample(alphaKeys_, time, mode_, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return Color(rgb, a);
}

bool FieldTraits<Gradient>::Read(const Json& j, Gradient& v, FieldReader& r) {
    if (!ExpectType(j, j.is_object(), "an object with \"colorKeys\" and \"alphaKeys\"", r)) return false;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    GradientMode mode = GradientMode::Blend;
    bool ok = true;
    auto read = [&](const char* name, auto& field) {
        const auto it = j.find(name);
        if (it == j.end()) return;
        FieldScope scope(r, std::string(r.where.empty() ? "" : ".") + name);
        // ReadField stands before `&& ok`, so the remaining members are still read after one has
        // failed.
        ok = ReadField(*it, field, r) && ok;
    };
    read("mode", mode);
    read("colorKeys", colors);
    read("alphaKeys", alphas);
    if (!ok) return false;
    // Reached only when no member failed; otherwise `v` keeps its old value. An absent member
    // leaves Blend or an empty list.
    v = Gradient(std::move(colors), std::move(alphas), mode);
    return true;
}

Json FieldTraits<Gradient>::Write(const Gradient& v) {
    Json j = Json::object();
    j["mode"] = int(v.Mode());
    j["colorKeys"] = WriteField(v.ColorKeys());
    j["alphaKeys"] = WriteField(v.AlphaKeys());
    return j;
}

}  // namespace engine

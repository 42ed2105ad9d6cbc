/*
 * Keeps a list of keys sorted by time and finds the pair around a given time for the Hermite
 * formula in the header. The constructor and AddKey both preserve that order, which the binary
 * search in EvaluateKeys depends on. Reading from JSON goes through the constructor, so stored
 * keys may come unsorted.
 */
#include "engine/time/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Fields.h"
#include "engine/data/Json.h"

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    const auto earlier = [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; };
    // The stable sort leaves keys of equal time in their given order, so two of them can form a
    // jump.
    if (!std::is_sorted(keys_.begin(), keys_.end(), earlier)) std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times get a flat slope instead of a division by zero. From (0, 0) to (2, 10) the slope
    // is 5.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

Curve Curve::Constant(float t0, float t1, float value) { return Curve({{t0, value, 0, 0}, {t1, value, 0, 0}}); }

void Curve::AddKey(const CurveKey& key) {
    // Inserts after any keys of the same time, as the constructor's sort would place a later key.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    keys_.insert(at, key);
}

float Curve::EvaluateKeys(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment [k0, k1] with k0.time <= time < k1.time.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const CurveKey& k) { return t < k.time; });
    return Inside(*(next - 1), *next, time);
}

bool FieldTraits<Curve>::Read(const Json& j, Curve& v, FieldReader& r) {
    if (!ExpectType(j, j.is_object(), "an object with \"keys\"", r)) return false;
    std::vector<CurveKey> keys;
    if (const auto it = j.find("keys"); it != j.end()) {
        FieldScope scope(r, r.where.empty() ? "keys" : ".keys");
        if (!ReadField(*it, keys, r)) return false;
    }
    // Assigned only once everything has been read, so a failed read leaves `v` as it was.
    v = Curve(std::move(keys));
    return true;
}

Json FieldTraits<Curve>::Write(const Curve& v) {
    Json j = Json::object();
    j["keys"] = WriteField(v.Keys());
    return j;
}

}  // namespace engine

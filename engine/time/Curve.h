#pragma once
// Keyframed curves: cubic Hermite segments between keys (time, value, in and out tangents in
// value units per second). Outside the keys the curve holds its end values. A key whose tangent
// on either side of a segment is infinite makes that segment a step (the left key's value).
#include <cmath>
#include <vector>

#include "engine/data/FieldList.h"
#include "engine/data/FieldTraitsFwd.h"

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    ENGINE_FIELDS(time, value, inTangent, outTangent)
};

class Curve {
public:
    Curve() = default;
    // Keys in any order; they are sorted by time.
    explicit Curve(std::vector<CurveKey> keys);
    Curve(std::initializer_list<CurveKey> keys) : Curve(std::vector<CurveKey>(keys)) {}

    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: a smooth start and stop.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    static Curve Constant(float t0, float t1, float value);

    // 0 for a curve without keys. Inline, as it is called per value per frame by eases and tweens:
    // a curve of two keys (the usual ease) goes straight to its one segment.
    float Evaluate(float time) const {
        if (keys_.size() == 2) return Segment(keys_[0], keys_[1], time);
        return EvaluateKeys(time);
    }

    void AddKey(const CurveKey& key);
    const std::vector<CurveKey>& Keys() const { return keys_; }
    int KeyCount() const { return int(keys_.size()); }
    bool Empty() const { return keys_.empty(); }
    // Time of the first and last key (0 without keys).
    float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    // The segment from k0 to k1, held at its ends outside them.
    static float Segment(const CurveKey& k0, const CurveKey& k1, float time) {
        if (time <= k0.time) return k0.value;
        if (time >= k1.time) return k1.value;
        return Inside(k0, k1, time);
    }
    // k0.time < time < k1.time.
    static float Inside(const CurveKey& k0, const CurveKey& k1, float time) {
        const float dt = k1.time - k0.time;
        if (dt <= 0) return k1.value;
        const float m0 = k0.outTangent * dt;
        const float m1 = k1.inTangent * dt;
        if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
        const float t = (time - k0.time) / dt;
        const float t2 = t * t;
        const float t3 = t2 * t;
        const float h00 = 2 * t3 - 3 * t2 + 1;
        const float h10 = t3 - 2 * t2 + t;
        const float h01 = -2 * t3 + 3 * t2;
        const float h11 = t3 - t2;
        return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
    }
    float EvaluateKeys(float time) const;  // any count of keys

    std::vector<CurveKey> keys_;
};

// Serialised as {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}.
template <> struct FieldTraits<Curve> {
    static bool Read(const Json& j, Curve& v, FieldReader& r);
    static Json Write(const Curve& v);
};

}  // namespace engine

#pragma once
// Keyframed curves: cubic Hermite segments between keys (time, value, in and out tangents in
// value units per second). Outside the keys the curve holds its end values. A key whose tangent
// on either side of a segment is infinite makes that segment a step (the left key's value).
#include <vector>

#include "engine/data/Fields.h"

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

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    void AddKey(const CurveKey& key);
    const std::vector<CurveKey>& Keys() const { return keys_; }
    int KeyCount() const { return int(keys_.size()); }
    bool Empty() const { return keys_.empty(); }
    // Time of the first and last key (0 without keys).
    float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<CurveKey> keys_;
};

// Serialised as {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}.
template <> struct FieldTraits<Curve> {
    static bool Read(const Json& j, Curve& v, FieldReader& r);
    static Json Write(const Curve& v);
};

}  // namespace engine

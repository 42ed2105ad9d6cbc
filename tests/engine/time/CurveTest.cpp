/*
 * Checks how curves and gradients evaluate between, on and beyond their keys, and how both pass
 * through JSON as struct fields. Expected curve values come from a separate Hermite formula or are
 * worked out by hand, so they do not depend on the code under test. The holder structs exist only
 * to give each type a named field to be read from.
 */
#include "engine/time/Curve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/data/FieldList.h"
#include "engine/data/Fields.h"
#include "engine/time/Gradient.h"

namespace engine {
namespace {

struct CurveHolder {
    Curve curve;
    ENGINE_FIELDS(curve)
};

struct GradientHolder {
    Gradient gradient;
    ENGINE_FIELDS(gradient)
};

// The cubic Hermite segment written out directly, tangents per second scaled by the key span.
float Hermite(const CurveKey& a, const CurveKey& b, float time) {
    // The keys must have different times, since the span is a divisor. Only the tangents facing
    // the segment count: the left key's out and the right key's in.
    const float dt = b.time - a.time;
    const float t = (time - a.time) / dt;
    // From k1 to k2 the span is 2, so the tangents 3 and 0.5 become 6 and 1.
    const float m0 = a.outTangent * dt, m1 = b.inTangent * dt;
    return (2 * t * t * t - 3 * t * t + 1) * a.value + (t * t * t - 2 * t * t + t) * m0 +
           (-2 * t * t * t + 3 * t * t) * b.value + (t * t * t - t * t) * m1;
}

TEST(CurveTest, EvaluatesHermiteSegmentsAndHoldsItsEnds) {
    // Keys given out of order; tangents that are not flat, and a break in slope at t = 1.
    const CurveKey k0{0, 0, 0, 2}, k1{1, 1, -1, 3}, k2{3, -2, 0.5f, 0};
    const Curve curve({k2, k0, k1});
    struct Case {
        float time, expected;
    } cases[] = {
        {-5, 0},     // before the first key: its value
        {0, 0},
        {0.25f, Hermite(k0, k1, 0.25f)},
        {0.5f, 0.5f * 0 + 0.125f * 2 + 0.5f * 1 - 0.125f * -1},  // t = 0.5: h = 1/2, 1/8, 1/2, -1/8
        {1, 1},
        {1.5f, Hermite(k1, k2, 1.5f)},
        {2.9f, Hermite(k1, k2, 2.9f)},
        {3, -2},
        {10, -2},  // after the last key: its value
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5) << "at " << c.time;
    // The out tangent sets the slope leaving a key, scaled by nothing but the curve's own time.
    EXPECT_NEAR((curve.Evaluate(1.001f) - curve.Evaluate(1)) / 0.001f, 3, 0.05);
    // Just before the key the slope follows its in tangent, -1. The tolerance leaves room for the
    // curvature within the small step.
    EXPECT_NEAR((curve.Evaluate(1) - curve.Evaluate(0.999f)) / 0.001f, -1, 0.05);
}

TEST(CurveTest, DegenerateCurves) {
    // A curve without keys evaluates to 0.
    EXPECT_EQ(Curve().Evaluate(1), 0);
    // A single key gives its value on both sides; its tangents of 1 do not extend the curve.
    EXPECT_EQ(Curve({{2, 5, 1, 1}}).Evaluate(-1), 5);
    EXPECT_EQ(Curve({{2, 5, 1, 1}}).Evaluate(9), 5);
    const float inf = std::numeric_limits<float>::infinity();
    const Curve stepped({{0, 1, 0, inf}, {1, 4, 0, 0}});
    EXPECT_EQ(stepped.Evaluate(0.99f), 1);  // an infinite tangent holds the left key
    EXPECT_EQ(stepped.Evaluate(1), 4);
    // The arguments are start time, start value, end time and end value: the slope is 2, so 2.5
    // gives 2 + 1.5 * 2 = 5.
    const Curve line = Curve::Linear(1, 2, 3, 6);
    EXPECT_NEAR(line.Evaluate(2.5f), 5, 1e-5);
    Curve added;
    // Added latest first, so the check on the front key shows that AddKey keeps the keys in time
    // order.
    added.AddKey({1, 1});
    added.AddKey({0, 0});
    EXPECT_EQ(added.Keys().front().time, 0);
}

TEST(CurveTest, ReadsAndWritesAsAField) {
    CurveHolder holder;
    ASSERT_TRUE(FromJsonText(R"({"curve": {"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 1, "outTangent": 1}]}})",
                             holder));
    EXPECT_EQ(holder.curve.KeyCount(), 2);
    // The key at time 0 was listed second, so reading sorts the keys, and writing then gives them
    // in that order. Tangents left out of the JSON are accepted.
    EXPECT_EQ(holder.curve.Keys().front().value, 1);
    EXPECT_EQ(ToJson(holder)["curve"]["keys"][1]["time"], 1);
    std::string error;
    EXPECT_FALSE(FromJsonText(R"({"curve": {"keys": [{"time": "soon"}]}})", holder, &error));
    // The message has to carry the path to the bad field, not just say that reading failed.
    EXPECT_NE(error.find("curve.keys"), std::string::npos) << error;
}

TEST(GradientTest, BlendAndFixedModes) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    // Colour and alpha keys have their own times and are evaluated apart. At 0.25 the colour is
    // halfway from red to green, while alpha has gone 0.25 / 0.8 of its way, to 0.6875; past 0.8
    // alpha stays 0.
    Gradient g({{red, 0}, {green, 0.5f}, {blue, 1}}, {{1, 0}, {0, 0.8f}});
    struct Case {
        float time;
        Color blend, fixed;
    } cases[] = {
        {-1, {1, 0, 0, 1}, {1, 0, 0, 1}},
        {0, {1, 0, 0, 1}, {1, 0, 0, 1}},
        {0.25f, {0.5f, 0.5f, 0, 1 - 0.25f / 0.8f}, {0, 1, 0, 0}},  // fixed: the next key's colour and alpha
        {0.5f, {0, 1, 0, 1 - 0.5f / 0.8f}, {0, 1, 0, 0}},
        {0.9f, {0, 0.2f, 0.8f, 0}, {0, 0, 1, 0}},
        {2, {0, 0, 1, 0}, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        // Both modes run on the same object, so switching must leave the keys untouched.
        g.SetMode(GradientMode::Blend);
        const Color b = g.Evaluate(c.time);
        g.SetMode(GradientMode::Fixed);
        const Color f = g.Evaluate(c.time);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(b[i], c.blend[i], 1e-5) << "blend at " << c.time << " channel " << i;
            EXPECT_NEAR(f[i], c.fixed[i], 1e-5) << "fixed at " << c.time << " channel " << i;
        }
    }
    // A gradient without keys is opaque white.
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color(1, 1, 1, 1));
}

TEST(GradientTest, ReadsAsAField) {
    GradientHolder holder;
    ASSERT_TRUE(FromJsonText(
        R"({"gradient": {"mode": 1, "colorKeys": [{"color": [0, 0, 1, 1], "time": 1}, {"color": [1, 0, 0, 1], "time": 0}],
                         "alphaKeys": [{"alpha": 0.5, "time": 0}]}})",
        holder));
    EXPECT_EQ(holder.gradient.Mode(), GradientMode::Fixed);
    // Blue, at time 1, is the next key after 0.5 although it is listed first, so the keys are
    // sorted on reading. The lone alpha key applies at times past its own.
    EXPECT_EQ(holder.gradient.Evaluate(0.5f), Color(0, 0, 1, 0.5f));
}

}  // namespace
}  // namespace engine

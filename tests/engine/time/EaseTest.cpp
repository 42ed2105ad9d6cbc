#include "engine/time/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/time/Tweens.h"

namespace engine {
namespace {

struct Family {
    const char* name;
    Ease in, out, inOut;
};

const Family kFamilies[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

// Every family: ends at 0 and 1, Out mirrors In, In-out is point-symmetric about the middle
// (elastic only with amplitude 1, where its phase shift is a quarter period).
TEST(EaseTest, FamiliesMeetTheirEndsAndMirror) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        for (Ease e : {f.in, f.out, f.inOut}) {
            EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6);
            EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6);
        }
        EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5);
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            const EaseParams unit{1, 0};
            EXPECT_NEAR(EaseValue(f.out, t, unit), 1 - EaseValue(f.in, 1 - t, unit), 1e-5) << "t=" << t;
            EXPECT_NEAR(EaseValue(f.inOut, t, unit), 1 - EaseValue(f.inOut, 1 - t, unit), 1e-5) << "t=" << t;
        }
    }
}

// Values worked out from each family's closed form (s = 1.70158 for back; elastic with the
// default amplitude and a period of 0.3).
TEST(EaseTest, ValuesAtPoints) {
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
        {Ease::OutSine, 0.25f, std::sin(pi / 8)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(pi / 4)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::InOutExpo, 0.25f, 0.5f * 0.03125f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 0.5f, 1 - 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::InBounce, 0.5f, 0.234375f},
        // a = 1.70158, p = 0.3: s = p / 2pi * asin(1 / a); out(t) = a 2^(-10 t) sin((t - s) 2pi / p) + 1.
        {Ease::OutElastic, 0.25f,
         1.70158f * std::pow(2.0f, -2.5f) * std::sin((0.25f - 0.3f / (2 * pi) * std::asin(1 / 1.70158f)) * 2 * pi / 0.3f) + 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << int(c.ease) << " at " << c.t;
}

TEST(EaseTest, ParametersShapeBackAndElastic) {
    // A larger overshoot dips further below 0; an overshoot of 0 is a plain cubic.
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f, {3, 0}), EaseValue(Ease::InBack, 0.3f));
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, {0, 0}), 0.125f, 1e-6);
    // Amplitudes below 1 count as 1; a longer period oscillates less in the same time.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.3f, {0.2f, 0}), EaseValue(Ease::OutElastic, 0.3f, {1, 0}), 1e-6);
    EXPECT_NE(EaseValue(Ease::OutElastic, 0.3f, {1, 0.6f}), EaseValue(Ease::OutElastic, 0.3f, {1, 0.3f}));
    // Progress outside [0, 1] is clamped.
    EXPECT_EQ(EaseValue(Ease::OutQuad, 1.5f), 1);
    EXPECT_EQ(EaseValue(Ease::OutQuad, -1), 0);
}

TEST(EaseTest, NoneIsTheDefaultEase) {
    EXPECT_EQ(EaseValue(Ease::None, 0.5f), EaseValue(Ease::OutQuad, 0.5f));
    Tweens::SetDefaultEase(Ease::InCubic);
    EXPECT_EQ(EaseValue(Ease::None, 0.5f), 0.125f);
    Tweens::SetDefaultEase(Ease::OutQuad);
}

}  // namespace
}  // namespace engine

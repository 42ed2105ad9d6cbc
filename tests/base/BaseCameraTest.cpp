// The base camera's rules over a tower of room centres: drag start, throw, settle, limits, the
// basement redirect and the inspection look limits.
#include <gtest/gtest.h>

#include <vector>

#include "base/BaseCamera.h"

namespace {

using Stop = BaseCamera::Stop;

// The shipped shape: a basement at -21.5 (centre -16.5), then rooms 13 apart from 0 (centres 3.5 up).
std::vector<Stop> Tower(bool withQuenbolt = true) {
    std::vector<Stop> t;
    for (int i = 0; i < 4; ++i) t.push_back({false, withQuenbolt && i == 0, 3.5f + 13.0f * float(i)});
    t.push_back({true, false, -16.5f});
    return t;
}

TEST(BaseCameraRules, DragAndThrowThresholds) {
    EXPECT_FALSE(BaseCamera::IsDrag(9)) << "9 units of travel is not a drag";
    EXPECT_FALSE(BaseCamera::IsDrag(10));
    EXPECT_TRUE(BaseCamera::IsDrag(10.5f));
    EXPECT_FALSE(BaseCamera::IsThrow(true, 40)) << "a last step of exactly 40 is not a throw";
    EXPECT_FALSE(BaseCamera::IsThrow(true, -40));
    EXPECT_TRUE(BaseCamera::IsThrow(true, -41));
    EXPECT_FALSE(BaseCamera::IsThrow(false, 100)) << "only a swipe throws";
    EXPECT_FLOAT_EQ(BaseCamera::ProjectThrow(30, 100), 40);
    EXPECT_FLOAT_EQ(BaseCamera::ProjectThrow(30, -100), 20);
}

TEST(BaseCameraRules, ThrowTargets) {
    const std::vector<Stop> t = Tower();
    const float top = 42.5f, bottom = 3.5f;
    struct Case {
        float a, speed, target;
        bool thrown;
    } cases[] = {
        {30, 100, 42.5f, true},   // projects to 40: the room at 42.5 is nearest
        {20, 100, 29.5f, true},   // projects to 30: the room at 29.5
        {33, 60, 42.5f, true},    // projects to 36.6, nearest 29.5 lies behind: the next room up
        {10, -60, 3.5f, true},    // projects to 6.4 on the way down
        {5, -60, 3.5f, true},     // projects below: nearest is the first room
        {3.5f, 100, 16.5f, true}, // from a centre up to the next
        {42.5f, 60, 0, false},    // nothing above the top room
        {43, 60, 0, false},       // above the limit room's centre
        {2, -60, 0, false},       // below the first room's centre
    };
    for (const Case& c : cases) {
        const BaseCamera::Throw th = BaseCamera::PlanThrow(t, c.a, c.speed, -1, false, top, bottom);
        EXPECT_EQ(th.thrown, c.thrown) << c.a << " " << c.speed;
        if (!c.thrown || !th.thrown) continue;
        EXPECT_FLOAT_EQ(th.target, c.target) << c.a << " " << c.speed;
        EXPECT_FLOAT_EQ(th.accel, c.speed * c.speed / ((c.target - c.a) * 2));
    }
    // A throw that starts on its target has no distance to stop over: no throw, no division by zero.
    const BaseCamera::Throw still = BaseCamera::PlanThrow({{false, false, 16.5f}, {false, false, 29.5f}}, 16.5f, -45,
                                                          -1, false, 29.5f, 16.5f);
    EXPECT_FALSE(still.thrown);
}

TEST(BaseCameraRules, ThrowStepsStopOnTheTarget) {
    float y = 30, speed = 100;
    const BaseCamera::Throw th = BaseCamera::PlanThrow(Tower(), y, speed, -1, false, 42.5f, 3.5f);
    ASSERT_TRUE(th.thrown);
    for (int i = 0; i < 600 && std::abs(speed) > 0.001f; ++i) BaseCamera::ThrowStep(y, speed, th.accel, th.target, 1.0f / 60);
    EXPECT_NEAR(y, 42.5f, 0.01f);
}

TEST(BaseCameraRules, LimitsAndTheBasement) {
    // Without the basement the camera stops at 1; with it at -20; the top is the highest centre + 14.
    EXPECT_FLOAT_EQ(BaseCamera::ClampHeight(-5, false, 42.5f, true), 1);
    EXPECT_FLOAT_EQ(BaseCamera::ClampHeight(-25, true, 42.5f, true), -20);
    EXPECT_FLOAT_EQ(BaseCamera::ClampHeight(-5, true, 42.5f, true), -5);
    EXPECT_FLOAT_EQ(BaseCamera::ClampHeight(70, false, 42.5f, true), 56.5f) << "+14 above the highest room";
    EXPECT_FLOAT_EQ(BaseCamera::ClampHeight(70, false, 42.5f, false), 47.5f) << "+5 above a lower limit room";

    const std::vector<Stop> t = Tower();
    const int basement = 4, quenbolt = 0, second = 1;
    struct Case {
        float y, camera;
        int beganOn;
        bool canUnlock;
        int expected;
    } cases[] = {
        {0.5f, 0.5f, second, true, basement},     // a drag from a room below 1 settles in the basement
        {0.5f, 0.5f, second, false, quenbolt},    // not while the basement is locked
        {0.5f, 0.5f, -1, true, quenbolt},         // not without a touch
        {2, 2, second, true, quenbolt},           // above 1: the nearest room
        {-8, -8, basement, true, quenbolt},       // from the basement above -9: back to the tower
        {-10, -10, basement, true, basement},     // still below -9: stays
        {20, -10, basement, true, second},        // the camera's height decides, not the tested one
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseCamera::SettleTarget(t, c.y, c.beganOn, c.canUnlock, c.camera), c.expected)
            << c.y << " " << c.camera << " " << c.beganOn;
    // A tower without the Quenbolt room: leaving the basement settles on the nearest room.
    EXPECT_EQ(BaseCamera::SettleTarget(Tower(false), -3, basement, true, -3), 0);
    EXPECT_EQ(BaseCamera::SettleTarget(Tower(false), 20, basement, true, -8), second);
}

TEST(BaseCameraRules, SettlingAndInspectionLimits) {
    bool arrived = false;
    float y = BaseCamera::SettleStep(10, 16.5f, 1.0f / 60, arrived);
    EXPECT_FALSE(arrived);
    EXPECT_GT(y, 10);
    EXPECT_LT(y, 16.5f);
    y = BaseCamera::SettleStep(16.49f, 16.5f, 1.0f / 60, arrived);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(y, 16.5f);

    const engine::Vector2 r = BaseCamera::ClampLook({50, -90});
    EXPECT_FLOAT_EQ(r.x, 35);
    EXPECT_FLOAT_EQ(r.y, -60);
    const engine::Vector2 inside = BaseCamera::ClampLook({-20, 30});
    EXPECT_FLOAT_EQ(inside.x, -20);
    EXPECT_FLOAT_EQ(inside.y, 30);
    EXPECT_TRUE(BaseCamera::InRange(10, 10, 5)) << "the far end is inside";
    EXPECT_FALSE(BaseCamera::InRange(5, 10, 5)) << "the near end is not";
}

}  // namespace

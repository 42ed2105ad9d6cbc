// The shared utilities: the seeded range draw, number texts, the interval timer, easing, geometry
// and the hierarchy helpers.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Gradient.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/Time.h"
#include "foundation/Interp.h"
#include "foundation/MiscExtensions.h"
#include "foundation/QuixUtils.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Utilities.h"

using engine::GameObject;
using engine::Vector3;

// Helpers are called directly and their results compared with values worked out by hand or with
// tables of cases. Tests that need frames, objects, layers or cameras run in a fixture with its
// own engine and move time forward with Step, while the purely arithmetical ones run without an
// engine. Where a helper takes a state by reference, such as a generator, a velocity or a result
// point, the test holds it and checks how it carries over between calls.
TEST(RandomRange, DrawsTheTwistersThirtyOneBitOutputs) {
    // The standard generator from its default seed gives 3499211612, 581869302, 3890346734, ...;
    // the draw takes their top 31 bits (1749605806, 290934651, 1945173367, ...).
    std::mt19937 generator(5489);
    // The result is the low end plus the remainder by the number of values: 1749605806 % 1000 =
    // 806. Two lines down, 1945173367 % 1000 = 367, and 1000 is added.
    EXPECT_EQ(Utilities::RandomRange(generator, 0, 999), 806);
    EXPECT_EQ(Utilities::RandomRange(generator, 0, 999), 651);
    EXPECT_EQ(Utilities::RandomRange(generator, 1000, 1999), 1367);
    // Here the range holds INT_MAX values, so a draw below that comes through unchanged.
    EXPECT_EQ(Utilities::RandomRange(generator, 0, INT_MAX - 1), 1793167292);

    std::mt19937 seeded(42);
    std::vector<int> drawn;
    for (int i = 0; i < 6; ++i) drawn.push_back(Utilities::RandomRange(seeded, -5, 5));
    // With eleven values from -5 to 5, the first draw of 804318771 leaves a remainder of 3 and
    // gives -2. The exact sequence is fixed, because a different way of drawing would change every
    // seeded result.
    EXPECT_EQ(drawn, (std::vector<int>{-2, -2, 5, 2, -4, 5}));
}

TEST(RandomRange, IncludesBothEnds) {
    std::mt19937 generator(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // A range of one value is allowed and always gives that value.
        EXPECT_EQ(Utilities::RandomRange(generator, 3, 3), 3);
        seen.insert(Utilities::RandomRange(generator, 1, 4));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    // Ends in the wrong order are refused, not swapped.
    EXPECT_THROW(Utilities::RandomRange(generator, 3, 2), std::invalid_argument);
}

TEST(KiloFormat, ShortCountTexts) {
    struct Case { int n; const char* text; };
    // The unit is chosen before rounding, so 999999 becomes 1000.0 thousands and reads "1000K",
    // not "1M". One decimal is kept and a zero decimal dropped: 1999 gives 2.0 and reads "2K".
    // Negative counts are written out in full, and millions are the largest unit, hence "2147.5M"
    // for INT_MAX.
    const Case cases[] = {
        {0, "0"},           {999, "999"},         {-5000, "-5000"},      {1000, "1K"},
        {1500, "1.5K"},     {1999, "2K"},         {1250, "1.3K"},        {1050, "1.1K"},  // halves away from zero
        {1949, "1.9K"},     {12340, "12.3K"},     {999999, "1000K"},     {1000000, "1M"},
        {2500000, "2.5M"},  {1250000, "1.3M"},    {1049999, "1M"},       {INT_MAX, "2147.5M"},
    };
    for (const Case& c : cases) EXPECT_EQ(MiscExtensions::KiloFormat(c.n), c.text) << c.n;
}

// Each test gets a new engine, and with it an empty object tree and its own frame steps.
class EngineTest : public testing::Test {
protected:
    engine::Engine engine_;
};

TEST_F(EngineTest, TimerCallsOncePerFrameAfterPassingTheInterval) {
    // Runs a new timer over the given frame lengths and returns the numbers, counted from 1, of
    // the frames in which it called.
    auto framesWithCalls = [&](std::vector<float> frames) {
        std::vector<int> called;
        int frame = 0;
        QuixUtils::Timer timer;
        timer.interval = 0.5f;
        timer.call = [&] { called.push_back(frame); };
        for (float dt : frames) {
            ++frame;
            engine_.Step(dt);
            // The timer must run after the step, whose delta time it adds. With 0.25 s frames the
            // sum is 0.25, then 0.5, which is not yet past the interval, then 0.75: it calls in
            // frame 3 and keeps 0.25, so the next calls come in frames 5 and 7.
            timer.Run();
        }
        return called;
    };
    // Reaching the interval exactly does not call.
    EXPECT_EQ(framesWithCalls(std::vector<float>(8, 0.25f)), (std::vector<int>{3, 5, 7}));
    // A long frame calls once and carries the rest over, one call a frame.
    std::vector<float> stall{2.0f};
    // Seven frames of 0.25 s follow the long one. After the first call 1.5 s are left, and each
    // later frame adds 0.25 and spends 0.5. Frame 6 leaves 0.25, frame 7 only reaches 0.5, and
    // frame 8 calls again.
    stall.resize(8, 0.25f);
    EXPECT_EQ(framesWithCalls(stall), (std::vector<int>{1, 2, 3, 4, 5, 6, 8}));
    // Scaled time: at half speed 0.25 s frames gather 0.125 s each.
    engine::Time::SetTimeScale(0.5f);
    // Four frames of 0.125 s reach 0.5 exactly, so the fifth calls and keeps 0.125; four more are
    // needed to pass the interval again, in frame 9.
    EXPECT_EQ(framesWithCalls(std::vector<float>(10, 0.25f)), (std::vector<int>{5, 9}));
    // The scale is static state, so it is put back for the part below.
    engine::Time::SetTimeScale(1);

    QuixUtils::Timer unset;  // no call set: only the time moves
    unset.interval = 0.1f;
    engine_.Step(0.25f);
    // The interval has passed, so Run gets as far as the call; invoking an empty std::function
    // would throw.
    unset.Run();
}

TEST_F(EngineTest, FindDeepChildPrefersDirectChildrenThenGoesDepthFirst) {
    GameObject& root = GameObject::Create("Root");
    // Returns the new child, so nested calls build a chain: the inner one makes the parent of the
    // outer one.
    auto add = [](const char* name, GameObject& parent) -> GameObject& { return GameObject::Create(name, &parent.GetTransform()); };
    GameObject& a = add("A", root);
    GameObject& b = add("B", root);
    GameObject& deepUnderA = add("Target", add("A1", a));
    GameObject& underB = add("Target", b);
    add("Target", add("B1", b));

    // A great-grandchild under the first child comes before a grandchild under the second.
    EXPECT_EQ(TransformExtensions::FindDeepChild(root.GetTransform(), "Target"), &deepUnderA.GetTransform());
    EXPECT_EQ(TransformExtensions::FindDeepChild(b.GetTransform(), "Target"), &underB.GetTransform());
    // A direct child always wins, even the last one.
    GameObject& direct = add("Target", root);
    EXPECT_EQ(TransformExtensions::FindDeepChild(root.GetTransform(), "Target"), &direct.GetTransform());
    // Inactive objects are searched too; nothing found is null.
    a.SetActive(false);
    // The search starts at the inactive object itself, and its match lies two levels below.
    EXPECT_EQ(TransformExtensions::FindDeepChild(a.GetTransform(), "Target"), &deepUnderA.GetTransform());
    EXPECT_EQ(TransformExtensions::FindDeepChild(root.GetTransform(), "Missing"), nullptr);
}

TEST_F(EngineTest, LayersReachInactiveDescendants) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root.GetTransform());
    GameObject& grandchild = GameObject::Create("Grandchild", &child.GetTransform());
    // A walk that visited only active objects would stop here and leave the grandchild on its old
    // layer.
    child.SetActive(false);
    Utilities::SetLayer(root, "UI");
    EXPECT_EQ(grandchild.Layer(), engine::Layers::NameToLayer("UI"));
    TransformExtensions::SetLayerRecursively(root, 3);
    EXPECT_EQ(child.Layer(), 3);
    EXPECT_EQ(grandchild.Layer(), 3);
}

TEST_F(EngineTest, DestroyAllChildrenWaitsForTheFrameEnd) {
    GameObject& root = GameObject::Create("Root");
    for (const char* name : {"A", "B", "C"}) GameObject::Create(name, &root.GetTransform());
    TransformExtensions::DestroyAllChildren(root.GetTransform());
    // The children are only marked for destruction, so code running in the same frame still finds
    // and counts them.
    EXPECT_EQ(root.GetTransform().ChildCount(), 3);
    engine_.Step(0.02f);
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
}

namespace {
// Notes the name of its object when destroyed; the list is static, so a test has to empty it
// before use.
struct Goodbye : engine::Component {
    static inline std::vector<std::string> order;
    void OnDestroy() override { order.push_back(Name()); }
};
}  // namespace

TEST_F(EngineTest, DestroyAllChildrenImmediateEndsThemLastFirstAtOnce) {
    Goodbye::order.clear();
    GameObject& root = GameObject::Create("Root");
    for (const char* name : {"A", "B", "C"}) GameObject::Create(name, &root.GetTransform()).AddComponent<Goodbye>();
    // No Step follows: the children are gone on return, and their OnDestroy has already run in
    // reverse order of creation.
    TransformExtensions::DestroyAllChildrenImmediate(root.GetTransform());
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
    EXPECT_EQ(Goodbye::order, (std::vector<std::string>{"C", "B", "A"}));
}

TEST(Interp, ClampsAndEases) {
    struct Case { float t, in, out, inOut; };
    // At the half-way point SineIn is already ahead, 2 + 4 · sin 45° = 4.83, while SineOut lags, 2
    // + 4 · (1 - cos 45°) = 3.17. The names must not be swapped to match other easing libraries.
    // Times below 0 or above 1 give the end values.
    const Case cases[] = {
        {-1.0f, 2.0f, 2.0f, 2.0f}, {0.0f, 2.0f, 2.0f, 2.0f},
        {0.5f, 2.0f + 4.0f * 0.70710678f, 2.0f + 4.0f * 0.29289322f, 4.0f},
        {1.0f, 6.0f, 6.0f, 6.0f},  {3.0f, 6.0f, 6.0f, 6.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Interp::SineIn(2, 6, c.t), c.in, 1e-5f) << c.t;
        EXPECT_NEAR(Interp::SineOut(2, 6, c.t), c.out, 1e-5f) << c.t;
        EXPECT_NEAR(Interp::SineInOut(2, 6, c.t), c.inOut, 1e-5f) << c.t;
    }
}

TEST(Geometry, LineIntersectionAndRotationBetween) {
    // A value that is never a correct answer, so the checks show that the function wrote the point
    // itself.
    Vector3 point{9, 9, 9};
    // Each line is given as a point and a direction. Going one unit along (0, 1, 0) from (2, -1,
    // 0) meets the x axis at (2, 0, 0).
    EXPECT_TRUE(QuixUtils::LineLineIntersection(point, {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {0, 1, 0}));
    EXPECT_NEAR(glm::distance(point, Vector3(2, 0, 0)), 0, 1e-5f);
    for (const Vector3 otherDirection : {Vector3(2, 0, 0), Vector3(0, 0, 1)}) {  // parallel; skew (not coplanar)
        point = {9, 9, 9};
        // The skew line passes the x axis at a distance of 1 without meeting it; in both cases the
        // point is set to zero, not left as it was.
        EXPECT_FALSE(QuixUtils::LineLineIntersection(point, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, otherDirection));
        EXPECT_EQ(point, engine::Vectors::Zero);
    }

    const Vector3 p{1, 2, 3};
    // Equal points give no direction to look along, so the result is the identity and not a
    // rotation built from a zero vector.
    EXPECT_EQ(QuixUtils::GetRotationBetween(p, p), engine::Quaternions::Identity);
    const engine::Quaternion look = QuixUtils::GetRotationBetween(p, p + Vector3(5, 0, 0));
    EXPECT_NEAR(glm::distance(look * engine::Vectors::Forward, Vector3(1, 0, 0)), 0, 1e-5f);
    // The offset from the pivot is (1, 0, 0). A quarter turn about y makes it (0, 0, -1), and
    // adding the pivot back gives (1, 0, -1).
    const Vector3 turned = QuixUtils::RotateAroundPoint({2, 0, 0}, {1, 0, 0}, engine::Quaternions::Euler(0, 90, 0));
    EXPECT_NEAR(glm::distance(turned, Vector3(1, 0, -1)), 0, 1e-5f);
}

TEST(MiscExtensions, MapAndApprox) {
    EXPECT_FLOAT_EQ(MiscExtensions::Map(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MiscExtensions::Map(20, 0, 10, 100, 200), 300);  // not clamped
    // Near 1 this difference is about one float step, which counts as equal; a difference of
    // 0.0001 does not.
    EXPECT_TRUE(MiscExtensions::Approx(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(MiscExtensions::Approx(1.0f, 1.0001f));
}

TEST_F(EngineTest, CreateObjectKeepsWorldOrLocalPlacementAndSetsLayers) {
    const auto original = engine::Template::FromJson(
        engine::Json::parse(R"({"name": "Crate", "position": [1, 2, 3], "children": [{"name": "Lid"}]})"), "Test/Crate");
    ASSERT_TRUE(original);
    GameObject& parent = GameObject::Create("Parent");
    // An offset parent makes the two placements differ: kept in the world the crate stays at x =
    // 1, taken as local it lands at 10 + 1 = 11.
    parent.GetTransform().SetPosition({10, 0, 0});
    const int ui = engine::Layers::NameToLayer("UI");

    GameObject* world = Utilities::CreateObject(original.get(), &parent.GetTransform(), true, "UI");
    GameObject* local = Utilities::CreateObject(original.get(), &parent.GetTransform(), false, "UI");
    ASSERT_TRUE(world && local);
    EXPECT_EQ(world->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(local->GetTransform().Position(), Vector3(11, 2, 3));
    EXPECT_EQ(world->GetTransform().Parent(), &parent.GetTransform());
    // The layer is checked on the lid, since it has to reach the children and not just the root.
    EXPECT_EQ(local->GetTransform().GetChild(0)->GetGameObject().Layer(), ui);

    GameObject* icon = Utilities::LoadGameObjectOnUI(original.get(), &parent.GetTransform(), {2, 2, 2});
    ASSERT_TRUE(icon);
    // The template's own position (1, 2, 3) is dropped here, and the scale passed in is used.
    EXPECT_EQ(icon->GetTransform().LocalPosition(), engine::Vectors::Zero);
    EXPECT_EQ(icon->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(icon->GetTransform().GetChild(0)->GetGameObject().Layer(), ui);
}

TEST(GradientLerp, BlendsAtEveryKeyTimeOfEither) {
    using engine::Color;
    // Colour keys lie at 0 and 1 here and at 0 and 0.25 in the other gradient; alpha keys lie at 0
    // and 0.5, and at 0 and 1. Merged, sorted and without repeats they give 0, 0.25, 0.5 and 1.
    const engine::Gradient a({{Color(1, 0, 0, 1), 0}, {Color(1, 0, 0, 1), 1}}, {{1, 0}, {0.5f, 0.5f}});
    const engine::Gradient b({{Color(0, 0, 1, 1), 0}, {Color(0, 1, 1, 1), 0.25f}}, {{1, 0}, {1, 1}});
    struct Case { bool noAlpha, noColor; std::vector<float> times; };
    const Case cases[] = {
        {false, false, {0, 0.25f, 0.5f, 1}},
        {true, false, {0, 0.25f, 1}},    // colour key times only
        {false, true, {0, 0.5f, 1}},     // alpha key times only
        {true, true, {}},
    };
    for (const Case& c : cases) {
        const engine::Gradient blend = Utilities::Lerp(a, b, 0.5f, c.noAlpha, c.noColor);
        ASSERT_EQ(blend.ColorKeys().size(), c.times.size());
        // Both key lists get the same times, even when one kind is left out; leaving out alpha
        // drops its key times, not the alpha values.
        ASSERT_EQ(blend.AlphaKeys().size(), c.times.size());
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            const float time = c.times[i];
            EXPECT_EQ(blend.ColorKeys()[i].time, time);
            const Color expected = (a.Evaluate(time) + b.Evaluate(time)) * 0.5f;
            EXPECT_NEAR(glm::distance(blend.Evaluate(time), expected), 0, 1e-5f) << time;
        }
    }
    // t is clamped: past 1 the blend is b at those times.
    const engine::Gradient past = Utilities::LerpGradient(a, b, 3.0f);
    // With a factor of 3 taken as 1 the first gradient has no share left, so only the second one's
    // colour and alpha remain.
    EXPECT_NEAR(glm::distance(past.Evaluate(0.25f), b.Evaluate(0.25f)), 0, 1e-5f);
    // The factor does not affect the number of keys: at 0 the second gradient still adds its time
    // of 0.25.
    EXPECT_EQ(Utilities::LerpGradientNoAlpha(a, b, 0).AlphaKeys().size(), 3u);
}

TEST_F(EngineTest, SmoothDampReachesTheGoalWithoutOvershootAndTurnsTheShortWay) {
    engine_.Step(0.02f);  // the smoothing reads the frame's scaled delta time
    Vector3 position{0, 0, 0}, velocity{0, 0, 0};
    // From 350 the short way to 10 is 20 degrees upwards, so the angle is expected to run on to
    // 370.
    Vector3 angles{350, 0, 0}, angularVelocity{0, 0, 0};
    for (int i = 0; i < 200; ++i) {
        // The velocity is passed by reference and carries the motion from call to call, so each
        // smoothed value needs its own. The 200 rounds reuse the 0.02 s of the one step above and
        // cover 4 s, over thirteen smoothing times.
        position = QuixUtils::SmoothDampVec3(position, {10, -10, 0}, velocity, 0.3f);
        angles = QuixUtils::SmoothDampVec3Angle(angles, {10, 0, 0}, angularVelocity, 0.3f);
        ASSERT_LE(position.x, 10.0f);
        ASSERT_GE(position.y, -10.0f);
        ASSERT_GE(angles.x, 350.0f);  // up through 360, not down through 180
    }
    EXPECT_NEAR(position.x, 10, 0.01f);
    EXPECT_NEAR(position.y, -10, 0.01f);
    // The result is not wrapped back into 0 to 360; callers that compare angles must allow for
    // that.
    EXPECT_NEAR(angles.x, 370, 0.01f);
    EXPECT_NEAR(glm::length(velocity), 0, 0.01f);
}

TEST(QuixUtils, LogEnumerableWritesOneLine) {
    engine::LogCapture log;
    // The separator follows the last element too, so the line ends in ", ".
    QuixUtils::LogEnumerable("ammo: ", std::vector<int>{3, 1, 2});
    EXPECT_EQ(log.Text(), "ammo: 3, 1, 2, \n");
}

TEST_F(EngineTest, WorldToWorldMapsThroughTheViewport) {
    GameObject& main = GameObject::Create("Main");
    // The conversion without a source camera below starts from the main camera, which is found by
    // this tag.
    main.SetTag("MainCamera");
    main.AddComponent<engine::Camera>();
    GameObject& ui = GameObject::Create("UI");
    ui.SetTag("UICamera");
    ui.GetTransform().SetPosition({100, 0, 0});
    engine::Camera& uiCamera = ui.AddComponent<engine::Camera>();
    uiCamera.orthographic = true;

    // The same view seen from 100 units to the right: the point moves with the camera.
    GameObject& twin = GameObject::Create("Twin");
    twin.GetTransform().SetPosition({100, 0, 0});
    const engine::Camera& twinCamera = twin.AddComponent<engine::Camera>();
    // Both cameras have the same settings, so the same viewport point and depth lie exactly 100
    // units further right.
    const Vector3 moved = Utilities::WorldToWorld({1, 2, 10}, *engine::Camera::Main(), twinCamera);
    EXPECT_NEAR(glm::distance(moved, Vector3(101, 2, 10)), 0, 1e-3f);

    // Into an orthographic interface camera: the centre of the view stays the centre.
    const Vector3 centre = Utilities::WorldToAnotherCameraWorld({0, 0, 10}, "UICamera");
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    // A tag that no camera carries is an error, not a zero position that would pass for a real
    // one.
    EXPECT_THROW(Utilities::WorldToAnotherCameraWorld({0, 0, 10}, "NoSuchTag"), std::runtime_error);
}


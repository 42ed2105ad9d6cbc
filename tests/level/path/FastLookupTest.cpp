// The level build's component queries answer as the engine's do: pre-order, inactive objects left
// out unless asked for, derived classes found through their bases, components being destroyed
// left out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/Game.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/modifiers/PathModifier.h"
#include "level/modifiers/ShootingMod.h"
#include "level/path/FastLookup.h"
#include "level/path/PathSegment.h"

using engine::GameObject;

namespace {

class FastLookupTest : public testing::Test {
protected:
    void SetUp() override { game::RegisterComponents(); }
    // Built with the fixture, so it exists before SetUp runs and while the test creates its
    // objects.
    engine::Engine engine_;
};

// Compares whole vectors of pointers, so order and repeats count as well as membership. Get looks
// at the root object alone and takes no inactive flag.
template <class T> void ExpectSameAsEngine(const GameObject& root, const char* what) {
    for (bool includeInactive : {false, true}) {
        EXPECT_EQ(FastLookup::InChildren<T>(root, includeInactive), root.GetComponentsInChildren<T>(includeInactive))
            << what << (includeInactive ? " with inactive" : "");
        EXPECT_EQ(FastLookup::Get<T>(root), root.GetComponent<T>()) << what;
    }
}

TEST_F(FastLookupTest, AnswersAsTheEngineQueries) {
    GameObject& root = GameObject::Create("Root");
    root.AddComponent<PathSegment>();
    GameObject& a = GameObject::Create("A", &root.GetTransform());
    a.AddComponent<ShootingMod>();
    a.AddComponent<PathSegment>();
    GameObject& hidden = GameObject::Create("Hidden", &a.GetTransform());
    hidden.AddComponent<CheckPointMod>();
    hidden.AddComponent<PathSegment>();
    GameObject::Create("Deep", &hidden.GetTransform()).AddComponent<PathSegment>();
    // Deep is not switched off itself but sits under Hidden, so both queries must treat an
    // inactive parent alike.
    hidden.SetActive(false);
    GameObject& b = GameObject::Create("B", &root.GetTransform());
    b.AddComponent<CheckPointMod>();
    // Comes before B's other segment, so a lookup has to step over the dying one and still find
    // the next.
    PathSegment& going = b.AddComponent<PathSegment>();
    b.AddComponent<PathSegment>();
    engine::Destroy(&going);  // pending until the frame ends

    ExpectSameAsEngine<PathSegment>(root, "segments");
    ExpectSameAsEngine<PathModifier>(root, "modifiers through their base");
    ExpectSameAsEngine<CheckPointMod>(root, "checkpoints");
    ExpectSameAsEngine<ShootingMod>(root, "shooting windows");
    // A fixed number catches both queries being wrong alike: Root, A, Hidden, Deep and B's second
    // segment make 5.
    EXPECT_EQ(FastLookup::InChildren<PathSegment>(root, true).size(), 5u);
    EXPECT_EQ(FastLookup::Get<ShootingMod>(a), a.GetComponent<ShootingMod>());
    // A's only checkpoint is on its child Hidden, so Get must not search below the object.
    EXPECT_EQ(FastLookup::Get<CheckPointMod>(a), nullptr);
}

}  // namespace

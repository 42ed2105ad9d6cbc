// The engine's per-class cast, behind the level build's survey and the component queries, agrees
// with dynamic_cast on the game's classes, bases and interfaces included, the first time and from
// the table after.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/Game.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/modifiers/ISpawner.h"
#include "level/path/PathModifier.h"
#include "level/modifiers/ShootingMod.h"
#include "level/path/BezierSpline.h"
#include "level/path/PathSegment.h"

using engine::Component;
using engine::GameObject;

namespace {

class ComponentCastTest : public testing::Test {
protected:
    void SetUp() override { game::RegisterComponents(); }

    // One of each, on one object: the transform, a segment, a spline and two modifiers, one of
    // which is also a spawner (an interface that sits past the start of the object).
    std::vector<Component*> Components() {
        GameObject& o = GameObject::Create("Segment");
        o.AddComponent<PathSegment>();
        o.AddComponent<BezierSpline>();
        o.AddComponent<ShootingMod>();
        o.AddComponent<CheckPointMod>();
        std::vector<Component*> all;
        for (int i = 0; i < o.ComponentCount(); ++i) all.push_back(o.GetComponentAt(i));
        return all;
    }

    engine::Engine engine_;
};

TEST_F(ComponentCastTest, KindsAreTheCastsThatSucceed) {
    for (int pass = 0; pass < 2; ++pass) {
        for (Component* c : Components()) {
            const std::uint32_t kinds = engine::ComponentKinds<PathSegment, PathModifier, CheckPointMod, ShootingMod, ISpawner>(*c);
            const std::uint32_t expected = (dynamic_cast<PathSegment*>(c) ? 1u : 0u) | (dynamic_cast<PathModifier*>(c) ? 2u : 0u) |
                                           (dynamic_cast<CheckPointMod*>(c) ? 4u : 0u) | (dynamic_cast<ShootingMod*>(c) ? 8u : 0u) |
                                           (dynamic_cast<ISpawner*>(c) ? 16u : 0u);
            EXPECT_EQ(kinds, expected) << c->Describe() << " pass " << pass;
        }
    }
}

TEST_F(ComponentCastTest, ComponentCastLandsWhereDynamicCastDoes) {
    // Two objects of the same classes: the second is answered from the table, at its own address.
    for (int pass = 0; pass < 2; ++pass) {
        for (Component* c : Components()) {
            EXPECT_EQ(engine::ComponentCast<ISpawner>(c), dynamic_cast<ISpawner*>(c)) << c->Describe();
            EXPECT_EQ(engine::ComponentCast<PathModifier>(c), dynamic_cast<PathModifier*>(c)) << c->Describe();
            EXPECT_EQ(engine::ComponentCast<CheckPointMod>(c), dynamic_cast<CheckPointMod*>(c)) << c->Describe();
            EXPECT_EQ(engine::ComponentCast<engine::Transform>(c), dynamic_cast<engine::Transform*>(c)) << c->Describe();
        }
    }
    GameObject& o = GameObject::Create("Spawner");
    CheckPointMod& checkpoint = o.AddComponent<CheckPointMod>();
    ASSERT_NE(o.GetComponent<ISpawner>(), nullptr);
    EXPECT_EQ(o.GetComponent<ISpawner>(), static_cast<ISpawner*>(&checkpoint));
    EXPECT_NE(static_cast<void*>(o.GetComponent<ISpawner>()), static_cast<void*>(&checkpoint)) << "the interface sits past the start";
}

}  // namespace

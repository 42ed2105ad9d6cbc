// What the game layer hands the statistics: the hostages a finished pattern saved.
#include <gtest/gtest.h>

#include "combat/Hostage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/StatsWiring.h"

namespace {

using engine::GameObject;

TEST(StatsWiringTest, APatternSavesItsHostagesOnActiveObjectsOnly) {
    engine::Engine engine;
    GameObject& pattern = GameObject::Create("Pattern");
    pattern.AddComponent<Hostage>();
    GameObject::Create("Window", &pattern.GetTransform()).AddComponent<Hostage>();
    GameObject& hidden = GameObject::Create("Hidden", &pattern.GetTransform());
    hidden.AddComponent<Hostage>();
    hidden.SetActive(false);
    GameObject::Create("Elsewhere").AddComponent<Hostage>();
    EXPECT_EQ(game::AliveHostages(pattern), 2);
}

}  // namespace

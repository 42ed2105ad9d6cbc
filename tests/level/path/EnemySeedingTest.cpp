// The level build's seeding of a shooting window's spots: a target without a spot is skipped and a
// spot listed twice is created once, both logged; the same seed creates the same spots in the same
// order, each spot drawing right after its pick.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "level/modifiers/IEnemySpot.h"
#include "level/modifiers/ShootingMod.h"
#include "level/path/PathSegmentSet.h"

namespace {

// Records the order of the spots' creations and draws one value each, as a spot with a random look.
class CountingSpot : public engine::Component, public IEnemySpot {
public:
    std::vector<std::string>* order = nullptr;
    int created = 0;
    void Create(std::mt19937& generator) override {
        ++created;
        order->push_back(GetGameObject().Name() + ":" + std::to_string(generator() % 100));
    }
    bool SetEnemyLives(int) override { return false; }
    bool IsActive() override { return false; }
    bool IsDeadly() override { return false; }
    IShootingTarget* GetTarget() override { return nullptr; }
    Threat* GetThreat() override { return nullptr; }
    void Appear() override {}
    void SetPlayer(Player*) override {}
    void Shoot(bool) override {}
    void OnPlayerEntersPattern() override {}
    void HideSpot() override {}
};

class EnemySeedingTest : public testing::Test {
protected:
    static void SetUpTestSuite() { game::RegisterComponents(); }

    // A set with one window listing A, a target without a spot, A again, B and C; all four wanted.
    std::vector<std::string> Seed(std::uint32_t seed, std::vector<std::string>& errors) {
        std::vector<std::string> order;
        engine::GameObject& set = engine::GameObject::Create("Pattern");
        PathSegmentSet& pattern = set.AddComponent<PathSegmentSet>();
        engine::GameObject& window = engine::GameObject::Create("Window", &set.GetTransform());
        ShootingMod& mod = window.AddComponent<ShootingMod>();
        auto spot = [&](const char* name) {
            CountingSpot& s = engine::GameObject::Create(name, &window.GetTransform()).AddComponent<CountingSpot>();
            s.order = &order;
            return &s;
        };
        CountingSpot *a = spot("A"), *b = spot("B"), *c = spot("C");
        for (IEnemySpot* listed : std::vector<IEnemySpot*>{a, nullptr, a, b, c}) {
            ShootingMod::Target target;
            target.data.spot = listed;
            mod.threats.push_back(target);
        }
        mod.minEnemies = mod.maxEnemies = 4;
        const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
        std::mt19937 generator(seed);
        pattern.CreateEnemiesWithSeed(generator);
        engine::Log::RemoveSink(sink);
        EXPECT_EQ(a->created, 1) << "listed twice, created once";
        EXPECT_EQ(b->created + c->created, 2);
        return order;
    }

    engine::Engine engine_;
};

}  // namespace

TEST_F(EnemySeedingTest, ABadTargetListIsLoggedAndEachSpotCreatedOnceInAnOrderItsSeedRepeats) {
    std::vector<std::string> errors;
    const std::vector<std::string> first = Seed(11, errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("has no enemy spot"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("twice"), std::string::npos) << errors[1];
    EXPECT_EQ(first.size(), 3u) << "three spots, four wanted: every spot gets one";

    std::vector<std::string> again;
    EXPECT_EQ(Seed(11, again), first) << "the same seed, the same spots, picks and draws";
}

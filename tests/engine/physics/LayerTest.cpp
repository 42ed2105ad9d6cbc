// The layer settings asset: the names and the matrix the hit dispatch expects, bad settings kept
// out, masks from names, and a whole hierarchy moved to a layer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

using LayerTest = PhysicsTest;

// Guards the data in the shipped settings rather than code: an edit to the asset that changes one
// of these pairs fails here. Pairs not listed are not checked.
TEST_F(LayerTest, TheShippedMatrixHoldsWhatTheHitDispatchExpects) {
    struct Case {
        const char *a, *b;
        bool touches;
    };
    const Case cases[] = {
        {"PlayerProjectile", "Default", true},     {"PlayerProjectile", "Enemy", true},
        {"PlayerProjectile", "Explodable", true},  {"PlayerProjectile", "PhysicsEnvironment", true},
        {"PlayerProjectile", "Hittable", true},    {"PlayerProjectile", "Player", false},
        {"Projectile", "Default", true},           {"Projectile", "Enemy", true},
        {"Projectile", "Player", true},
        // An enemy's shot or miss passes hazards and props: setting one off (or stopped by it), it
        // would clear a window for a player who never shoots.
        {"Projectile", "Explodable", false},       {"Projectile", "PhysicsEnvironment", false},
        {"Projectile", "Hittable", false},         {"Gun", "Explodable", false},
        {"Gun", "Hittable", false},
        {"Gun", "Player", false},                  {"Gun", "Default", true},
        {"Line", "Default", false},                {"Line", "Line", false},
        {"UI", "Default", false},                  {"UI", "Player", false},
        {"Environment", "Default", true},          {"PhysicsParticle", "Default", true},
        {"Player", "Enemy", true},
    };
    for (const Case& c : cases) {
        const int a = Layer(c.a), b = Layer(c.b);
        // A name missing from the asset stops the test here with that name, before a bad index
        // reaches the matrix.
        ASSERT_GE(a, 0) << c.a;
        ASSERT_GE(b, 0) << c.b;
        EXPECT_EQ(!Physics::GetIgnoreLayerCollision(a, b), c.touches) << c.a << " / " << c.b;
        // The matrix must read the same in both orders, so each pair is listed only once above.
        EXPECT_EQ(!Physics::GetIgnoreLayerCollision(b, a), c.touches) << c.b << " / " << c.a;
    }
    EXPECT_EQ(Layer("UI"), 5);
}

// The bullet covers 10 units in the 50 steps, through the hero (x from 1.5 to 2.5) and then the
// enemy (3.5 to 4.5). One flight thus shows both that the hero is passed and that the bullet does
// reach what stands behind.
TEST_F(LayerTest, AProjectileOfTheHeroPassesTheHeroAndMeetsAnEnemy) {
    GameObject& hero = MakeBox("Hero", {2, 0, 0}, {1, 2, 1});
    hero.SetLayer(Layer("Player"));
    GameObject& enemy = MakeBox("Enemy", {4, 0, 0}, {1, 2, 1});
    enemy.SetLayer(Layer("Enemy"));
    GameObject& bullet = MakeBall("Bullet", {0, 0, 0}, 0.05f, false);
    bullet.GetComponent<SphereCollider>()->isTrigger = true;
    bullet.SetLayer(Layer("PlayerProjectile"));
    auto& heard = bullet.AddComponent<ContactRecorder>();
    bullet.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    Step(50);
    EXPECT_EQ(heard.Count("TriggerEnter:Hero"), 0);
    EXPECT_EQ(heard.Count("TriggerEnter:Enemy"), 1);
    // The same shot moved to "Projectile" (an enemy's) meets the hero.
    bullet.GetTransform().SetPosition({0, 0, 0});
    // The layer changes on a live collider that has already been stepped, and must count from the
    // next step on. The velocity is still 10, so 30 steps carry the bullet 6 units, past the hero
    // again.
    bullet.SetLayer(Layer("Projectile"));
    Step(30);
    EXPECT_EQ(heard.Count("TriggerEnter:Hero"), 1);
}

TEST_F(LayerTest, BadSettingsAreRefusedAndTheMatrixKept) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("slowmo-layers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Data/Physics");
    std::ofstream(root / "Data/Physics/Broken.json") << "{ not json";
    // One good layer among three faults: a key that is not a number, an unknown name in a row, and
    // a row for an unknown layer.
    std::ofstream(root / "Data/Physics/Odd.json")
        << R"({"layers": {"x": "Nameless", "20": "Bricks"}, "touches": {"Bricks": ["Default", "Nowhere"], "Ghost": []}})";
    Resources::SetRoot(root);
    // Taken before the failed loads, so the check after them compares with the real earlier state
    // and not with a fixed value.
    const bool projectileMeetsHero = !Physics::GetIgnoreLayerCollision(Layer("Projectile"), Layer("Player"));
    {
        // Each block has its own capture, so the errors of the refused files do not mix with the
        // warnings of the accepted one.
        LogCapture log;
        EXPECT_FALSE(Physics::LoadSettings("Data/Physics/Missing"));
        EXPECT_FALSE(Physics::LoadSettings("Data/Physics/Broken"));
        EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Text();
        EXPECT_EQ(!Physics::GetIgnoreLayerCollision(Layer("Projectile"), Layer("Player")), projectileMeetsHero);
    }
    {
        LogCapture log;
        // Faulty entries are skipped one by one and the rest is applied. A file that cannot be
        // found or parsed is refused as a whole.
        EXPECT_TRUE(Physics::LoadSettings("Data/Physics/Odd"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 3) << log.Text();  // the layer "x", "Nowhere", the row "Ghost"
        EXPECT_TRUE(log.Contains("Nowhere", LogLevel::Warning));
        EXPECT_EQ(Layer("Bricks"), 20);
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layer("Bricks"), 0));
        // A pair that the file does not list is ignored, so touching has to be asked for.
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer("Bricks"), Layer("Enemy")));
    }
    // The root is shared by later tests and must point back at the assets before the folder goes.
    Resources::SetRoot(SLOWMO_ASSET_DIR);
    std::filesystem::remove_all(root);
}

TEST_F(LayerTest, MasksFromNamesAndLayersDownAHierarchy) {
    LogCapture log;
    EXPECT_EQ(Layers::Mask({"Default", "UI"}), (1u << 0) | (1u << 5));
    // An unknown name adds no bit and gives a warning, and the known names still count. Default
    // and UI above give 1 + 32 = 33.
    EXPECT_EQ(Layers::Mask({"Enemy", "NoSuchLayer"}), 1u << Layer("Enemy"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("NoSuchLayer", LogLevel::Warning));

    GameObject& root = GameObject::Create("Gun");
    GameObject& child = GameObject::Create("Barrel", &root.GetTransform());
    GameObject& leaf = GameObject::Create("Tip", &child.GetTransform());
    Layers::SetRecursively(root, Layer("Gun"));
    EXPECT_EQ(root.Layer(), Layer("Gun"));
    EXPECT_EQ(leaf.Layer(), Layer("Gun"));
    // Layer 40 is out of range: the call changes nothing and the old layer stays. The count goes
    // from 1 to 2, so there is one warning for the whole hierarchy and not one for each of its
    // three objects.
    Layers::SetRecursively(root, 40);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(leaf.Layer(), Layer("Gun"));
}

}  // namespace
}  // namespace engine

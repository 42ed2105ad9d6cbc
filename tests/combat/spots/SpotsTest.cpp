// The spots: the weighted variant table, the seeded choice that a level built again repeats (a
// predefined variant draws nothing), the pages a spot cannot draw from, the gunless facing, and
// the hostage that dies once.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "combat/core/PhysicsEnvironment.h"
#include "combat/core/Projectile.h"
#include "combat/spots/EnemySpot.h"
#include "combat/spots/Hostage.h"
#include "combat/spots/HostageSpot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sdk/Sdk.h"
#include "foundation/VorlixKit.h"
#include "support/GameBoot.h"

using engine::GameObject;

namespace {

// Checks how spots choose and place what they create, mostly through static functions given
// hand-made tables, so that the expected result can be worked out on paper. Weights() builds the
// variant tables for the choice tests, which pass in their own seeded generator and can therefore
// see whether anything was drawn from it. The hostage tests assemble a small ragdoll by hand, call
// the damage and contact handlers directly and read the rigidbodies afterwards. The fixture boots
// the game first and then records error logs, which the test of unusable pages counts.
std::vector<ModelVariations::Variant> Weights(std::initializer_list<int> weights) {
    std::vector<ModelVariations::Variant> variants;
    for (int w : weights) {
        // Only the weight is set; the other fields keep their defaults, so these variants suit
        // tests of the choice but not of what is built from it.
        variants.emplace_back();
        variants.back().rng_weight = w;
    }
    return variants;
}

class SpotsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void SetUp() override {
        // The game is started and its resources are loaded before the sink is added, so errors
        // logged during startup are not counted against a test.
        testsupport::StartGame();
        VorlixKit::SetGameConfig({});
        engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        // The sink captures this, so it goes before the shutdown and before the fixture's members
        // are destroyed.
        engine::Log::RemoveSink(sink_);
        engine::Sdk::Shutdown();
    }

    // As a member, the engine exists before SetUp runs and outlives TearDown, so both can rely on
    // it.
    engine::Engine engine_;
    std::vector<std::string> errors;
    int sink_ = 0;
};

}  // namespace

// The choice is the first variant whose running total of weights reaches r, with r running from 0
// to the sum inclusive. For {3, 1} the totals are 3 and 4, so r = 0 to 3 gives variant 0 and r = 4
// gives variant 1. Negative weights lower the total: {-1, -1, 3} runs -1, -2, 1, so r = 1 is first
// reached at index 2.
TEST_F(SpotsTest, TheWeightTable) {
    struct Case {
        std::initializer_list<int> weights;
        long long r;
        int index;
    };
    const Case cases[] = {
        {{3, 1}, 0, 0}, {{3, 1}, 3, 0}, {{3, 1}, 4, 1},  // 4 of 5 values to the first
        {{1, 1}, 1, 0}, {{1, 1}, 2, 1},
        {{0, 1}, 0, 0},  // a weight of 0 first is still chosen at r = 0
        {{0, 1}, 1, 1},
        {{2, -3, 2}, 2, 0}, {{-1, -1, 3}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " over " << c.weights.size() << " weights");
        EXPECT_EQ(VariantChoice::IndexFor(Weights(c.weights), c.r), c.index);
    }
}

// A level built again from its seed must get the same variants. Editing one spot to a predefined
// variant must not change the spots after it, so such a spot may not advance the generator.
TEST_F(SpotsTest, TheSameSeedGivesTheSameVariantsAndAPredefinedOneDrawsNothing) {
    const std::vector<ModelVariations::Variant> variants = Weights({2, 1, 1, 3});
    auto draw = [&](std::uint32_t seed, bool predefinedBetween) {
        std::mt19937 generator(seed);
        std::vector<int> picks;
        for (int i = 0; i < 6; ++i) {
            // -1 asks for a random choice. For takes this number by reference and can write to it,
            // so each pick starts with a new -1.
            std::int32_t random = -1;
            picks.push_back(*VariantChoice::For(variants, random, generator));
            if (predefinedBetween && i == 2) {
                // 9 lies beyond the four variants, so it becomes 3, the last index. It sits
                // between the third and fourth picks, where a stray draw would shift the remaining
                // three.
                std::int32_t predefined = 9;
                EXPECT_EQ(VariantChoice::For(variants, predefined, generator), 3) << "clamped to the last";
                EXPECT_EQ(predefined, 3) << "and written back";
            }
        }
        return picks;
    };
    EXPECT_EQ(draw(77, false), draw(77, false));
    EXPECT_EQ(draw(77, false), draw(77, true)) << "the predefined spot shifts nothing after it";
    // Guards against a choice that ignores the generator, which would pass both comparisons above.
    EXPECT_NE(draw(77, false), draw(78, false));
}

TEST_F(SpotsTest, APageThatCannotBeDrawnFromCreatesNothingAndSaysSoOnce) {
    struct Case {
        const char* what;
        std::vector<ModelVariations::Variant> variants;
    };
    const Case cases[] = {{"no variant", {}}, {"weights summing to 0", Weights({0, 0})}, {"negative", Weights({-2, 1})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Statics are reset and a new page is made for each case, so each one has to report its
        // own error rather than be silenced by the case before.
        EnemySpot::ResetStatics();
        auto page = std::make_shared<EnemyVariations>();
        page->variants = c.variants;
        EnemySpot::variantMap[EnemyCategory::Default] = {page};
        errors.clear();
        std::mt19937 generator(5);
        // A copy of the generator's full state; comparing it later reveals even a single number
        // drawn.
        const std::mt19937 before = generator;
        // Two spots use the same page: both must stay empty, but only the first may log.
        for (int i = 0; i < 2; ++i) {
            EnemySpot& spot = GameObject::Create("Spot").AddComponent<EnemySpot>();
            spot.Create(generator);
            EXPECT_EQ(spot.GetEnemy(), nullptr);
            EXPECT_EQ(spot.GetTransform().ChildCount(), 0);
            EXPECT_FALSE(spot.IsActive());
        }
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(generator == before) << "nothing drawn";
    }
}

// The world page sits between the two general ones, so neither taking the first page nor taking
// the last passes both checks. The general pages carry World_0 yet are chosen for World_1, so
// their worldId does not count.
TEST_F(SpotsTest, AWorldPageWinsOnlyInItsWorldAndTheLastGeneralPageOtherwise) {
    auto page = [](bool world, WorldId id) {
        auto p = std::make_shared<EnemyVariations>();
        p->overideForWorld = world;
        p->worldId = id;
        return p;
    };
    const auto first = page(false, WorldId::World_0), second = page(false, WorldId::World_0);
    const auto snowy = page(true, WorldId::World_3);
    const std::vector<std::shared_ptr<EnemyVariations>> pages{first, snowy, second};
    EXPECT_EQ(EnemyVariations::ForWorld(pages, WorldId::World_3), snowy.get());
    EXPECT_EQ(EnemyVariations::ForWorld(pages, WorldId::World_1), second.get());
    // With no general page to fall back on, a world page is not used for another world; the result
    // is null.
    EXPECT_EQ(EnemyVariations::ForWorld({snowy}, WorldId::World_1), nullptr);
}

// The yaw is first brought into 0 to 360. Below 180 the enemy faces the freeze angle itself, and
// from 180 on its mirror, 360 - freeze. So 200 with 30 gives 330, -90 counts as 270 and also gives
// 330, and exactly 180 belongs to the mirrored half.
TEST_F(SpotsTest, AGunlessEnemyFacesBySpotSide) {
    struct Case {
        float yaw, freeze, facing;
    };
    for (const Case& c : {Case{200, 30, 330}, Case{90, 30, 30}, Case{180, 30, 330}, Case{-90, 30, 330}, Case{0, 45, 45}}) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw);
        EXPECT_FLOAT_EQ(EnemySpot::FacingFor(c.yaw, c.freeze), c.facing);
    }
}

TEST_F(SpotsTest, AShotHostageDiesOnceAsARagdoll) {
    GameObject& root = GameObject::Create("Hostage");
    GameObject& model = GameObject::Create("Model", &root.GetTransform());
    auto body = [&](const char* name) -> engine::Collider& {
        GameObject& part = GameObject::Create(name, &model.GetTransform());
        // Starts kinematic so that the checks after SetVariant can see it being switched off.
        part.AddComponent<engine::Rigidbody>().isKinematic = true;
        return part.AddComponent<engine::SphereCollider>();
    };
    engine::Collider& head = body("Head");
    body("Spine_2");
    GameObject& help = GameObject::Create("Help", &root.GetTransform());
    Hostage& hostage = root.AddComponent<Hostage>();
    hostage._model = &model.GetTransform();
    hostage.assets = &help;
    // Called once the model and its bodies are in place, since it is what prepares them: no longer
    // kinematic, but without gravity yet.
    hostage.SetVariant({});
    for (engine::Rigidbody* b : model.GetComponentsInChildren<engine::Rigidbody>()) {
        EXPECT_FALSE(b->isKinematic);
        EXPECT_FALSE(b->useGravity) << "the pose holds until death";
    }

    int killed = 0;
    const engine::Subscription sub = Hostage::OnHostageKilled.Subscribe([&](Hostage* h) {
        EXPECT_EQ(h, &hostage);
        ++killed;
    });
    Projectile& first = GameObject::Create("Bullet").AddComponent<Projectile>();
    Projectile& second = GameObject::Create("Bullet").AddComponent<Projectile>();
    // The same bullet twice, then another bullet, then a direct Kill: four ways to report a death,
    // of which only the first may count.
    hostage.Damage(first, head);
    hostage.Damage(first, head);
    hostage.Damage(second, head);
    hostage.Kill();
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(hostage.IsAlive());
    EXPECT_FALSE(help.ActiveSelf()) << "the call for help is hidden";
    // Death turns gravity on for every body of the model, and that lets the ragdoll fall.
    for (engine::Rigidbody* b : model.GetComponentsInChildren<engine::Rigidbody>()) EXPECT_TRUE(b->useGravity);
}

TEST_F(SpotsTest, AFallenPropPushesADeadHostageOncePerContact) {
    GameObject& root = GameObject::Create("Hostage");
    GameObject& model = GameObject::Create("Model", &root.GetTransform());
    GameObject& spinePart = GameObject::Create("Spine_2", &model.GetTransform());
    engine::Rigidbody& spine = spinePart.AddComponent<engine::Rigidbody>();
    engine::Collider& spineCollider = spinePart.AddComponent<engine::SphereCollider>();
    Hostage& hostage = root.AddComponent<Hostage>();
    hostage._model = &model.GetTransform();
    hostage.SetVariant({});
    GameObject& crate = GameObject::Create("Crate");
    // The crate is kept 30 units away and the contact is written by hand, so the only push comes
    // from OnEnvHit.
    crate.GetTransform().SetPosition({0, 30, 0});
    PhysicsEnvironment& prop = crate.AddComponent<PhysicsEnvironment>();
    engine::Rigidbody& propBody = crate.AddComponent<engine::Rigidbody>();
    propBody.useGravity = false;
    engine::Collider& propCollider = crate.AddComponent<engine::BoxCollider>();
    engine::Collision contact;
    contact.collider = &propCollider;
    contact.rigidbody = &propBody;
    // Names the hostage's part that was touched; the push is then read from that part's body.
    contact.thisCollider = &spineCollider;
    propBody.SetVelocity({0, -3, 0});
    hostage.OnEnvHit(prop, contact);
    EXPECT_FALSE(hostage.IsAlive());
    // No physics step runs between the calls, so any change from this value would come from the
    // repeated contacts alone.
    const float once = spine.velocity().y;
    EXPECT_LT(once, -1.0f) << "the first contact pushes";
    for (int i = 0; i < 5; ++i) hostage.OnEnvHit(prop, contact);  // the prop rests on him
    EXPECT_NEAR(spine.velocity().y, once, 1e-4f) << "the push does not pile up";
}

// Barrels, chains, mines and implosions: what a shot sets off and when, who is damaged how often,
// and the hero caught by a mine.
#include "HazardFixture.h"
#include "combat/core/PhysicsEnvironment.h"
#include "combat/hazards/DestroyableIndicator.h"
#include "combat/hazards/Explosive.h"
#include "combat/projectiles/RocketHitEffect.h"
#include "combat/spots/EnemySpot.h"
#include "engine/data/KeyValueStore.h"
#include "level/hero/Player.h"
#include "level/path/PathSegment.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::Json;

// Builds bare barrels in code and records the hit and explosion events they raise, in order. A
// shot marks a barrel as done at once, but the blast follows on the next frame, so the tests
// shoot, call Step and then read the two lists. A barrel reached by another's blast waits a
// further 0.1 s.
class ExplosiveTest : public HazardFixture {
protected:
    // The base fixture is set up first, then the recorders are attached, so the lists hold events
    // from the test's own objects.
    void SetUp() override {
        HazardFixture::SetUp();
        hit_ = Hittable::OnHitEvent.Subscribe([this](Hittable* h, Projectile* p) { hits.push_back({h, p}); });
        exploded_ = Explosive::OnExploded.Subscribe([this](Explosive* e) { exploded.push_back(e); });
        effect_ = Named("Boom");
        debris_ = Named("Debris");
    }
    // A template made in memory with nothing but a name, so its copies can be counted with
    // CountNamed and need no asset.
    std::shared_ptr<engine::Template> Named(const char* name) {
        return engine::Template::FromJson(engine::Json{{"name", name}}, std::string("test/") + name);
    }
    // A barrel of the shipped layer with one collider.
    template <class T = Explosive> T& Barrel(const Vector3& at, float radius = 2) {
        // T may be a plain Explosive or one of its kinds, such as Mine or Implosion. The collider
        // is what another barrel's blast sphere finds, so a barrel is reached at up to radius +
        // 0.4 between centres: 2.4 by default.
        GameObject& o = GameObject::Create("Barrel");
        o.SetLayer(engine::Layers::NameToLayer("Explodable"));
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>().radius = 0.4f;
        T& barrel = o.AddComponent<T>();
        barrel.radius = radius;
        barrel.explosionEffect = effect_;
        barrel.destroyable = debris_;
        return barrel;
    }

    // The projectile is null when a chain and not a shot set the object off.
    struct Hit {
        Hittable* hittable;
        Projectile* projectile;
    };
    std::vector<Hit> hits;
    // Barrels are destroyed when they go off, so once a frame has passed these pointers serve for
    // counting and comparing addresses, not for reading.
    std::vector<Explosive*> exploded;

private:
    std::shared_ptr<engine::Template> effect_, debris_;
    // Kept as members so that the recording lasts as long as the test; the callbacks write to this
    // fixture.
    engine::Subscription hit_, exploded_;
};

TEST_F(ExplosiveTest, AShotBarrelRaisesEachEventOnceAndGoesOffOnTheNextFrame) {
    // trackExplosions governs the hit event alone: without it the barrel still goes off and raises
    // OnExploded, but no hit is recorded.
    for (const bool tracked : {true, false}) {
        SCOPED_TRACE(tracked ? "tracked" : "untracked");
        hits.clear();
        exploded.clear();
        Explosive& barrel = Barrel({0, 0, 0});
        barrel.trackExplosions = tracked;
        // A Ref reads as null once its object is destroyed, which a plain pointer could not show.
        const engine::Ref<Explosive> ref(&barrel);
        Projectile& bullet = FarBullet(1);
        EXPECT_TRUE(barrel.OnHit(bullet)) << "the projectile is spent";
        EXPECT_TRUE(barrel.IsDone());
        ASSERT_EQ(hits.size(), tracked ? 1u : 0u);
        if (tracked) {
            EXPECT_EQ(hits[0].projectile, &bullet);
        }
        EXPECT_TRUE(exploded.empty()) << "not on the frame of the shot";
        Step();
        EXPECT_EQ(exploded.size(), 1u);
        EXPECT_EQ(hits.size(), tracked ? 1u : 0u) << "the explosion does not raise it again";
        EXPECT_FALSE(ref.Get()) << "the barrel is gone";
        // Ten further frames would reveal a second blast.
        Step(10);
        EXPECT_EQ(exploded.size(), 1u);
    }
    // One piece of debris and one effect from each of the two rounds.
    EXPECT_EQ(CountNamed("Debris"), 2) << "debris stays";
    EXPECT_EQ(CountNamed("Boom"), 2);
    // At 60 steps a second this carries both effects past their 2 s.
    Step(int(2.1f * 60));
    EXPECT_EQ(CountNamed("Boom"), 0) << "effects are removed after 2 s";
    EXPECT_TRUE(errors.empty());
}

TEST_F(ExplosiveTest, AChainWaitsATenthOnTheReachedBarrelAndSetsItOffOnce) {
    // B is reached by A1, and 0.05 s later by A2: it goes off once, 0.1 s after A1.
    Explosive& a1 = Barrel({-1.5f, 0, 0});
    Explosive& a2 = Barrel({1.5f, 0, 0});
    Explosive& b = Barrel({0, 0, 0});
    const engine::Ref<Explosive> refB(&b);
    a1.OnHit(FarBullet(1));
    Step();  // A1 goes off, B waits
    ASSERT_EQ(exploded.size(), 1u);
    // With the frame after the shot this puts A2's blast 3 frames, or 0.05 s, behind A1's.
    Step(2);
    a2.OnHit(FarBullet(1));
    Step();  // A2 goes off and reaches B again
    ASSERT_EQ(exploded.size(), 2u);
    EXPECT_TRUE(refB.Get());
    Step(2);  // 0.083 s after A1
    EXPECT_EQ(exploded.size(), 2u);
    // Now 7 frames after A1, past the 6 that make 0.1 s. Had A2 started the wait again, B would
    // hold until frame 9.
    Step(2);
    ASSERT_EQ(exploded.size(), 3u);
    EXPECT_EQ(exploded[2], &b);
    Step(30);
    EXPECT_EQ(exploded.size(), 3u) << "the later routine ended with B";
    // B's hit is reported once, and with no projectile, since a blast and not a bullet reached it.
    int bHits = 0;
    for (const Hit& h : hits)
        if (h.hittable == &b) {
            ++bHits;
            EXPECT_EQ(h.projectile, nullptr);
        }
    EXPECT_EQ(bHits, 1);
    EXPECT_FALSE(refB.Get());

    // A reached barrel destroyed before its turn never goes off.
    exploded.clear();
    // One unit apart, so C's blast reaches D and starts its wait.
    Explosive& c = Barrel({10, 0, 0});
    Explosive& d = Barrel({11, 0, 0});
    c.OnHit(FarBullet(1));
    Step();
    // Destroyed within the 0.1 s wait. The pending blast must end with the object, leaving C's as
    // the one explosion.
    engine::Destroy(&d.GetGameObject());
    Step(30);
    EXPECT_EQ(exploded.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

// An enemy has several colliders inside the blast sphere, but the damage counts per enemy: 7 lives
// less 5 leave 2, where a second count would give -3. The boss loses a fifth of his 50, which is
// 10.
TEST_F(ExplosiveTest, AThreatIsDamagedOnceWhateverColliderTheSphereFinds) {
    HumanEnemy& tough = MakeEnemy(EnemyCategory::Default, 7, Variant(), 0, {0, 0, 0});
    HumanEnemy& boss = MakeEnemy(EnemyCategory::Boss, 50, Variant(), 0, {0.5f, 0, 0});
    Step();
    Explosive& barrel = Barrel({0, 1, 0}, 3);
    barrel.OnHit(FarBullet(1));
    Step();
    EXPECT_FLOAT_EQ(tough.lives, 2);
    EXPECT_TRUE(tough.IsStaggered());
    EXPECT_FLOAT_EQ(boss.lives, 40) << "a fifth of a boss by default";
}

TEST_F(ExplosiveTest, AnExplosionKillingAnEnemyThrowsItsBodies) {
    // One life, so the blast kills him and his bodies are free to be thrown.
    HumanEnemy& grunt = MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, {0, 0, 0});
    Step();
    Barrel({-1, 1, 0}).OnHit(FarBullet(1));
    // One frame for the blast and one more for the physics to move the bodies.
    Step(2);
    EXPECT_FALSE(grunt.IsAlive());
    EXPECT_EQ(kills, 1);
    // The fastest body decides, as the parts of a body need not move alike.
    float fastest = 0;
    for (auto* body : grunt.GetGameObject().GetComponentsInChildren<engine::Rigidbody>())
        fastest = std::max(fastest, glm::length(body->velocity()));
    EXPECT_GT(fastest, 1) << "thrown away from the barrel";
}

TEST_F(ExplosiveTest, AnImplosionStaggersASurvivorAndSwallowsTheKilled) {
    HumanEnemy& tough = MakeEnemy(EnemyCategory::Default, 7, Variant(), 0, {0, 0, 0});
    // Stands 20 away, out of reach of the first implosion, and serves for the second.
    HumanEnemy& grunt = MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, {20, 0, 0});
    Step();
    Implosion& near = Barrel<Implosion>({0, 1, 0});
    near.OnHit(FarBullet(1));
    Step();
    // The same 5 damage as an explosion: 7 lives leave 2, so he staggers but keeps his gravity.
    EXPECT_FLOAT_EQ(tough.lives, 2);
    EXPECT_TRUE(tough.IsStaggered());
    for (auto* body : tough.GetGameObject().GetComponentsInChildren<engine::Rigidbody>())
        EXPECT_TRUE(body->useGravity) << "a survivor is not pulled";

    // Held by Ref because the body is first hidden and later destroyed; the checks below tell the
    // two stages apart.
    const engine::Ref<GameObject> victim(&grunt.GetGameObject());
    Barrel<Implosion>({20, 1, 0}).OnHit(FarBullet(1));
    Step();
    EXPECT_FALSE(grunt.IsAlive());
    // The search includes inactive objects, so no body escapes the check. A killed enemy's bodies
    // lose their gravity as he is pulled in.
    for (auto* body : grunt.GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        EXPECT_FALSE(body->useGravity);
    // After 0.6 s the object must still exist but be inactive; a further 1.1 s later it must be
    // gone.
    Step(int(0.6f * 60));
    ASSERT_TRUE(victim.Get());
    EXPECT_FALSE(victim->ActiveSelf()) << "hidden once pulled in";
    Step(int(1.1f * 60));
    EXPECT_FALSE(victim.Get());
}

// Nobody shoots here: the mine goes off by itself when it finds the hero.
TEST_F(ExplosiveTest, AMineKillsTheHeroOnceAndGoesOffOnce) {
    GameObject& hero = GameObject::Create("Hero");
    hero.GetTransform().SetPosition({0.5f, 0, 0});
    // Two colliders within the mine's radius, both under one hero. Killing him per collider would
    // raise OnDeath twice.
    for (float y : {0.0f, 0.5f}) {
        GameObject& part = GameObject::Create("Part", &hero.GetTransform());
        part.SetLayer(engine::Layers::NameToLayer("Player"));
        part.GetTransform().SetLocalPosition({0, y, 0});
        part.AddComponent<engine::SphereCollider>().radius = 0.3f;
    }
    // The Player sits on the parent of the colliders, so the mine has to get from the part it
    // finds to its owner.
    Player& player = hero.AddComponent<Player>();
    int deaths = 0;
    const engine::Subscription died = Player::OnDeath.Subscribe([&] { ++deaths; });
    // A stray collider on the hero's layer that belongs to nobody sets off nothing.
    GameObject& stray = GameObject::Create("Stray");
    stray.SetLayer(engine::Layers::NameToLayer("Player"));
    stray.GetTransform().SetPosition({30.5f, 0, 0});
    stray.AddComponent<engine::SphereCollider>();
    // Half a unit from the stray collider, well within its radius of 2, so the layer alone must
    // not be enough to set it off.
    Mine& idle = Barrel<Mine>({30, 0, 0});
    const engine::Ref<Mine> idleRef(&idle);

    Barrel<Mine>({0, 0, 0});
    Step(3);
    EXPECT_FALSE(player.IsAlive());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(exploded.size(), 1u);
    EXPECT_TRUE(idleRef.Get()) << "no threat, no hero: no blast";
}

// The hint pulses if the remote switch is on and the store has no mark for its id. The mark is
// written when the object goes off, even if the hint never pulsed.
TEST_F(ExplosiveTest, TheHintPulsesForANewPlayerUntilItsObjectWentOff) {
    // Holds for the three cases, so they differ in the remote switch and the stored mark alone.
    Var::SetInt(Var::new_player, 1);
    struct Case {
        const char* name;
        int remote;
        bool stored;
        bool pulses;
    };
    const Case cases[] = {{"new player", 1, false, true}, {"switched off", 0, false, false}, {"seen before", 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRemote([&](VorlixKitGameConfig& r) { r.explosive_indicator_enabled = c.remote; });
        // Written anew for each case, because the case before left a 1 there.
        engine::Engine::Store().SetInt("indication_barrel", c.stored ? 1 : 0);
        Explosive& barrel = Barrel({0, 0, 0});
        // The hint is a child of the barrel it belongs to, and that barrel's explosion is what
        // stores the mark.
        GameObject& mark = GameObject::Create("Hint", &barrel.GetTransform());
        mark.AddComponent<engine::MeshRenderer>();
        DestroyableIndicator& hint = mark.AddComponent<DestroyableIndicator>();
        hint.id = "barrel";
        Step();
        EXPECT_EQ(hint.IsPulsing(), c.pulses);
        barrel.OnHit(FarBullet(1));
        Step();
        EXPECT_EQ(engine::Engine::Store().GetInt("indication_barrel", 0), 1) << "stored when it went off";
    }
}

// Killing takes the first contact; the repeats on the same pair of colliders must add no further
// speed to the body.
TEST_F(ExplosiveTest, AFallenPropPushesAKilledEnemyOncePerContactPair) {
    // Two bodies struck alike; the prop keeps reporting on the first one only.
    HumanEnemy& often = MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, {0, 0, 0});
    HumanEnemy& once = MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, {20, 0, 0});
    Step();
    GameObject& crate = GameObject::Create("Crate");
    // High above both enemies and without gravity, so the physics makes no contact of its own and
    // the test alone decides how many are reported.
    crate.GetTransform().SetPosition({0, 30, 0});
    PhysicsEnvironment& prop = crate.AddComponent<PhysicsEnvironment>();
    engine::Rigidbody& propBody = crate.AddComponent<engine::Rigidbody>();
    propBody.useGravity = false;
    engine::Collider& propCollider = crate.AddComponent<engine::BoxCollider>();
    Step();
    // Builds by hand the contact an enemy's spine would get from the prop. The same prop collider
    // and spine in each repeat make it the same pair.
    auto contact = [&](HumanEnemy& enemy) {
        engine::Collision c;
        c.collider = &propCollider;
        c.rigidbody = &propBody;
        c.thisCollider = &Part(enemy, "Spine_2");
        return c;
    };
    const engine::Collision onOften = contact(often), onOnce = contact(once);
    for (int i = 0; i < 6; ++i) {
        // Set again before each report, so a repeat arrives with the full speed of 3 and would
        // push again if it were not ignored.
        propBody.SetVelocity({0, -3, 0});
        often.OnEnvHit(prop, onOften);
        // This enemy gets a single contact but lives through the same six frames, so gravity acts
        // on both alike and the two speeds can be compared.
        if (i == 0) once.OnEnvHit(prop, onOnce);
        Step();
    }
    EXPECT_FALSE(often.IsAlive());
    EXPECT_EQ(kills, 2);
    const Vector3 a = Part(often, "Spine_2").attachedRigidbody()->velocity();
    const Vector3 b = Part(once, "Spine_2").attachedRigidbody()->velocity();
    EXPECT_NEAR(a.y, b.y, 0.05f) << "the push does not pile up";
}

TEST_F(ExplosiveTest, TheShippedHazardsBuildAndTheirBarrelsChain) {
    for (const char* name : {"Barrel", "Mine", "Implosion", "Baloon", "LaserTrap", "ArrowShooter", "HangingCrate"}) {
        SCOPED_TRACE(name);
        auto made = engine::Resources::Load<engine::Template>(std::string("Prefabs/Hazards/") + name);
        ASSERT_TRUE(made);
        GameObject* o = engine::Instantiate(made.get());
        ASSERT_TRUE(o);
        o->GetTransform().SetPosition({0, 0, 100.0f + 10 * float(hits.size() + exploded.size())});
        // Building without errors is the whole check for these, so each is destroyed before it has
        // run a frame.
        engine::Destroy(o);
    }
    Step();
    auto barrel = engine::Resources::Load<engine::Template>("Prefabs/Hazards/Barrel");
    std::vector<engine::Ref<GameObject>> row;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = engine::Instantiate(barrel.get());
        o->GetTransform().SetPosition({1.5f * float(i), 0, 50});
        row.emplace_back(o);
    }
    Step();
    row[0]->GetComponent<Explosive>()->OnHit(FarBullet(1));
    // Half a second is ample: the first goes off on the next frame and the third about 0.2 s
    // later, after two waits of a tenth.
    Step(30);
    EXPECT_EQ(exploded.size(), 3u) << "each barrel sets off the next";
    for (const auto& ref : row) EXPECT_FALSE(ref.Get());
    EXPECT_TRUE(errors.empty());
}

// A balloon carries a spot, and the spot's enemy rides it. A shot bursts the balloon; the rider's
// death sends it up without an explosion.
TEST_F(ExplosiveTest, AShotBalloonBurstsLeavingItsSpotAndOneWhoseRiderDiedFliesOff) {
    for (const bool shoot : {true, false}) {
        SCOPED_TRACE(shoot ? "shot" : "rider killed");
        exploded.clear();
        GameObject& segmentObject = GameObject::Create("Segment");
        // The two rounds stand 30 apart so that what is left of the first does not touch the
        // second.
        segmentObject.GetTransform().SetPosition({0, 0, shoot ? 30.0f : 60.0f});
        PathSegment& segment = segmentObject.AddComponent<PathSegment>();
        GameObject& balloonObject = GameObject::Create("Balloon", &segmentObject.GetTransform());
        balloonObject.GetTransform().SetLocalPosition({0, 3, 0});
        engine::Rigidbody& lift = balloonObject.AddComponent<engine::Rigidbody>();
        lift.isKinematic = true;
        lift.useGravity = false;  // a balloon floats
        balloonObject.AddComponent<engine::SphereCollider>();
        Baloon& balloon = balloonObject.AddComponent<Baloon>();
        GameObject& spotObject = GameObject::Create("Spot", &balloonObject.GetTransform());
        EnemySpot& spot = spotObject.AddComponent<EnemySpot>();
        HumanEnemy& rider = MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, segmentObject.GetTransform().Position() + Vector3(0, 2, 0));
        // The rider is assigned directly, in place of one the spot would create, so the balloon
        // has someone to watch from its first frame.
        spot._enemy = engine::Ref<Enemy>(&rider);
        const engine::Ref<Baloon> ref(&balloon);
        Step(2);
        if (shoot) {
            // Unlike a barrel, a balloon does not spend the projectile. The second hit comes
            // before the burst and must not cause another explosion.
            EXPECT_FALSE(balloon.OnHit(FarBullet(1))) << "the bullet flies on";
            EXPECT_FALSE(balloon.OnHit(FarBullet(1)));
            Step(2);
            EXPECT_EQ(exploded.size(), 1u);
            EXPECT_FALSE(ref.Get());
            // A child is destroyed with its parent, so the spot has to move to the segment before
            // the balloon goes.
            EXPECT_EQ(spot.GetTransform().Parent(), &segment.GetTransform()) << "the spot stays in the level";
        } else {
            rider.Damage(FarBullet(1), Part(rider, "Spine_2"));
            // Taken before any frame has passed since the death, so the whole climb counts.
            const float startY = balloon.GetTransform().Position().y;
            Step(30);
            ASSERT_TRUE(ref.Get());
            EXPECT_TRUE(balloon.IsFlyingAway());
            EXPECT_GT(balloon.GetTransform().Position().y, startY + 0.2f) << "up and away";
            EXPECT_TRUE(exploded.empty());
        }
    }
    EXPECT_TRUE(errors.empty());
}

// Hiding a spot takes its enemy out of play, which must not be treated like a rider's death: the
// balloon is hidden along with the spot and does not rise.
TEST_F(ExplosiveTest, ASpotHiddenBeforeTheCheckpointHidesTheBalloonThatCarriesIt) {
    GameObject& balloonObject = GameObject::Create("Balloon");
    balloonObject.GetTransform().SetPosition({0, 3, 90});
    engine::Rigidbody& lift = balloonObject.AddComponent<engine::Rigidbody>();
    lift.isKinematic = true;
    lift.useGravity = false;
    Baloon& balloon = balloonObject.AddComponent<Baloon>();
    GameObject& spotObject = GameObject::Create("Spot", &balloonObject.GetTransform());
    EnemySpot& spot = spotObject.AddComponent<EnemySpot>();
    HumanEnemy& rider = MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, {0, 5, 90});
    spot._enemy = engine::Ref<Enemy>(&rider);
    Step(2);
    spot.HideSpot();  // the retry starts past this window
    Step(30);
    EXPECT_FALSE(spotObject.ActiveInHierarchy());
    // ActiveSelf shows that the balloon itself was switched off, not just the spot beneath it.
    EXPECT_FALSE(balloonObject.ActiveSelf()) << "no empty balloon flies off";
    EXPECT_FALSE(balloon.IsFlyingAway());
}

// The mark sentOnHitEvent keeps an explosive from reporting a hit again. Left set from the
// template, it would silence the rocket's blast, so the hit list would stay empty.
TEST_F(ExplosiveTest, ARocketsBlastIsReportedAsItsOwnHitEvenFromAMarkedTemplate) {
    // The blast template comes with its hit mark set; the rocket clears it before setting it off.
    const Json blast = {{"name", "RocketBlast"},
                        {"components", Json::array({{{"type", "Explosive"}, {"sentOnHitEvent", true}},
                                                    {{"type", "SphereCollider"}, {"radius", 0.3}}})}};
    const std::shared_ptr<engine::Template> made = engine::Template::FromJson(blast, "test/rocket-blast");
    Projectile& rocket = FarBullet(1);
    RocketHitEffect& effect = rocket.GetGameObject().AddComponent<RocketHitEffect>();
    effect.effect = made;
    // The hit is reported within this call, before any frame runs, and names the rocket as its
    // projectile.
    EXPECT_TRUE(effect.OnHit());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].projectile, &rocket);
    // Read before the next Step, while the blast object still exists.
    EXPECT_EQ(hits[0].hittable->KindName(), "Explosive");
    // The blast is still due on the next frame and must not depend on the rocket being there.
    engine::Destroy(&rocket.GetGameObject());  // as its hit on geometry does
    Step();
    EXPECT_EQ(exploded.size(), 1u) << "it goes off on the next frame";
    // Going off adds no second hit, just as with a barrel that was shot.
    EXPECT_EQ(hits.size(), 1u);
}

}  // namespace

// Laser traps, arrow boxes and hanging props: what a shot switches off, fires, reloads or drops,
// and the hero caught by a beam.
#include "HazardFixture.h"
#include "combat/traps/Traps.h"
#include "engine/render/LineRenderer.h"
#include "level/hero/Player.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Vector3;

// Builds laser traps, arrow boxes and hanging props from small JSON templates, shoots them by
// calling OnHit directly, then steps frames and reads what changed in the scene. OnHit's result
// says what becomes of the projectile: true spends it, false lets it fly on. Whether the hit was
// also reported is a separate matter, counted in hits through the event the fixture subscribes to,
// and several tests rely on the two differing.
class TrapsTest : public HazardFixture {
protected:
    void SetUp() override {
        HazardFixture::SetUp();
        // The handler captures this while the event is static, so it must not outlive the fixture;
        // the subscription is therefore held in a member and not in a local.
        hit_ = Hittable::OnHitEvent.Subscribe([this](Hittable*, Projectile*) { ++hits; });
    }
    // Objects are instantiated from a raw template pointer, so the owning pointer is stored first
    // and the template stays alive after Build returns.
    GameObject& Build(const Json& json) {
        templates_.push_back(engine::Template::FromJson(json, "test/trap"));
        return *engine::Instantiate(templates_.back().get());
    }
    // The names Line and Ending matter: the laser test finds these children by path to measure the
    // beam.
    static Json Beam() {
        return {{"name", "Beam"},
                {"components", Json::array({{{"type", "LaserBeam"}}, {{"type", "BoxCollider"}, {"isTrigger", true}}})},
                {"children", Json::array({{{"name", "Line"}, {"components", Json::array({{{"type", "LineRenderer"}}})}},
                                          {{"name", "Ending"}}})}};
    }
    // The four anchors are empty, so any child found under one later is a beam the trap put there:
    // down fills S and right fills E.
    GameObject& Laser(bool down, bool right) {
        const Json anchors = Json::array({{{"name", "N"}}, {{"name", "S"}}, {{"name", "W"}}, {{"name", "E"}}});
        return Build({{"name", "Laser"},
                      {"components", Json::array({{{"type", "LaserTrap"}, {"Down", down}, {"Right", right}, {"lenght", 2}}})},
                      {"children", Json::array({{{"name", "Anchors"}, {"children", anchors}}})}});
    }

    int hits = 0;

private:
    std::vector<std::shared_ptr<engine::Template>> templates_;
    engine::Subscription hit_;
};

TEST_F(TrapsTest, ALaserTrapShapesItsBeamsAndAShotSwitchesItOffOnce) {
    GameObject& object = Laser(true, true);
    LaserTrap& trap = *object.GetComponent<LaserTrap>();
    // The beam template has to be in place before the first Step, because that is when the trap
    // builds its beams under the anchors.
    trap.beam = engine::Template::FromJson(Beam(), "test/beam");
    Step();
    engine::Transform* south = object.GetTransform().Find("Anchors/S");
    ASSERT_EQ(south->ChildCount(), 1);
    engine::Transform& beam = *south->GetChild(0);
    auto* box = beam.GetGameObject().GetComponent<engine::BoxCollider>();
    // The beam hangs downwards from its anchor, hence the negative height: length 2 and width 0.15
    // agree with -2 + 0.15 = -1.85, and the centre lies halfway down at -2 / 2 = -1.
    EXPECT_NEAR(box->size.y, -1.85f, 1e-5f);
    EXPECT_NEAR(box->center.y, -1, 1e-5f);
    EXPECT_NEAR(box->size.x, 0.15f, 1e-5f);
    EXPECT_EQ(beam.Find("Ending")->LocalPosition(), Vector3(0, -2, 0));
    auto* line = beam.Find("Line")->GetGameObject().GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->positions[1], Vector3(0, -2, 0));
    EXPECT_EQ(object.GetTransform().Find("Anchors/E")->ChildCount(), 1);
    EXPECT_EQ(object.GetTransform().Find("Anchors/N")->ChildCount(), 0);

    // Both shots land before the next frame, so the trap has to remember at once that it was hit:
    // the second call still returns true, yet hits stays at 1.
    EXPECT_TRUE(trap.OnHit(FarBullet(1)));
    EXPECT_TRUE(trap.OnHit(FarBullet(1))) << "a second shot is spent too";
    Step();
    EXPECT_FALSE(trap.IsOn());
    EXPECT_TRUE(trap.IsDone());
    EXPECT_EQ(south->ChildCount(), 0) << "the beams go";
    EXPECT_EQ(hits, 1);

    // Switched off before its first frame (a level put out as it is built), it never lights.
    GameObject& early = Laser(true, true);
    // The template is set here as well, so the empty anchor below is the result of ShutDown and
    // not of a missing beam.
    early.GetComponent<LaserTrap>()->beam = trap.beam;
    early.GetComponent<LaserTrap>()->ShutDown();
    Step();
    EXPECT_EQ(early.GetTransform().Find("Anchors/S")->ChildCount(), 0);
}

// Contacts are passed to OnTriggerEnter by hand, so the outcome depends on the collider handed
// over and not on physics timing.
TEST_F(TrapsTest, OnlyTheHerosBodyInABeamLoses) {
    GameObject& object = Laser(true, false);
    object.GetComponent<LaserTrap>()->beam = engine::Template::FromJson(Beam(), "test/beam");
    Step();
    LaserBeam& beam = *object.GetComponentInChildren<LaserBeam>();

    GameObject& hero = GameObject::Create("Hero");
    hero.AddComponent<Player>();
    // The collider and the Player layer sit on a child while the Player component is on its
    // parent, so the beam has to recognise the hero from a body part.
    GameObject& part = GameObject::Create("Leg", &hero.GetTransform());
    part.SetLayer(engine::Layers::NameToLayer("Player"));
    part.AddComponent<engine::Rigidbody>().isKinematic = true;
    engine::Collider& leg = part.AddComponent<engine::SphereCollider>();
    HumanEnemy& enemy = MakeEnemy();
    int deaths = 0;
    // Declared after deaths, so it is destroyed first and the handler's reference to the counter
    // stays valid for as long as the handle exists.
    const engine::Subscription died = Player::OnDeath.Subscribe([&] { ++deaths; });
    beam.OnTriggerEnter(Part(enemy, "Spine_2"));
    EXPECT_EQ(deaths, 0) << "an enemy passes";
    beam.OnTriggerEnter(leg);
    EXPECT_EQ(deaths, 1);
    // The hero dies once: another beam, or the window he was in losing, raises nothing more.
    beam.OnTriggerEnter(leg);
    hero.GetComponent<Player>()->OnLose();
    EXPECT_EQ(deaths, 1);
}

TEST_F(TrapsTest, AReloadableArrowBoxFiresItsArrowsAndIsLoadedAgainWithoutASecondHitEvent) {
    Json arrows = Json::array();
    // The arrows stand 0.3 apart with a radius of 0.05, so they do not touch one another;
    // kinematic and without gravity, they stay put until fired.
    for (float x : {-0.3f, 0.0f, 0.3f})
        arrows.push_back({{"name", "Arrow"},
                          {"position", {x, 0, 0}},
                          {"components", Json::array({{{"type", "Projectile"}, {"speed", 10}},
                                                      {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                                                      {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.05}}})}});
    arrows.push_back({{"name", "Arrow_Box_Button"}, {"components", Json::array({{{"type", "MeshRenderer"}}})}});
    GameObject& box = Build({{"name", "Arrows"},
                             {"position", {0, 0, 40}},
                             {"components", Json::array({{{"type", "ArrowShooter"}, {"reloadable", true}, {"reloadTime", 1}}})},
                             {"children", arrows}});
    ArrowShooter& trap = *box.GetComponent<ArrowShooter>();
    // Level geometry the loaded arrows lie against (patterns overlap while a level is laid out).
    GameObject& wall = GameObject::Create("Wall");
    // The wall stands exactly where the box does, so the loaded arrows overlap it for three frames
    // and must not count that as a hit. It is destroyed before the shot to keep it out of the
    // fired arrows' way.
    wall.GetTransform().SetPosition({0, 0, 40});
    wall.AddComponent<engine::BoxCollider>();
    Step(3);
    ASSERT_EQ(trap.LoadedCount(), 3);
    engine::Destroy(&wall);
    auto* button = box.GetTransform().Find("Arrow_Box_Button")->GetGameObject().GetComponent<engine::MeshRenderer>();

    EXPECT_TRUE(trap.OnHit(FarBullet(1)));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(trap.LoadedCount(), 0);
    // The button shows the state of the box: green once it is empty, red again when it is loaded.
    EXPECT_EQ(button->GetPropertyBlock().GetColor("_Color"), engine::Color(0, 1, 0, 1));
    int flying = 0;
    // Loaded arrows are children of the box, so finding three among the scene's roots proves that
    // firing detached them.
    for (GameObject* o : engine::SceneManager::ActiveScene().RootObjects())
        if (o->Name() == "Arrow") {
            ++flying;
            EXPECT_FLOAT_EQ(o->GetComponent<Projectile>()->GetDamage(), 5);
            EXPECT_EQ(o->Layer(), engine::Layers::NameToLayer("Projectile"));
        }
    EXPECT_EQ(flying, 3);
    EXPECT_TRUE(trap.OnHit(FarBullet(1))) << "an empty box spends the projectile";
    EXPECT_EQ(hits, 1);

    // Slightly more than the 60 frames of the one-second reload; the cast truncates, and the extra
    // 0.05 s leaves room for a lost frame.
    Step(int(1.05f * 60));
    EXPECT_EQ(trap.LoadedCount(), 3);
    // A reloadable box is not done after firing, unlike the laser trap after its one shot.
    EXPECT_FALSE(trap.IsDone());
    EXPECT_EQ(button->GetPropertyBlock().GetColor("_Color"), engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(trap.OnHit(FarBullet(1)));
    EXPECT_EQ(trap.LoadedCount(), 0) << "the reloaded arrows fire";
    EXPECT_EQ(hits, 1) << "only the first firing is reported";
    EXPECT_TRUE(errors.empty());
}

TEST_F(TrapsTest, ABrokenPropDropsItsLoadAndLetsTheBulletFlyOn) {
    // The load's own body is not kinematic, so the Hanger alone keeps it up; the rider is held by
    // being kinematic until the drop releases it.
    GameObject& load = Build({{"name", "Load"},
                              {"position", {0, 5, 60}},
                              {"components", Json::array({{{"type", "Hanger"}}, {{"type", "Rigidbody"}, {"isKinematic", false}},
                                                          {{"type", "BoxCollider"}}})}});
    GameObject& rider = Build({{"name", "Rider"},
                               {"position", {0, 6, 60}},
                               {"components", Json::array({{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "BoxCollider"}}})}});
    Hanger& hanger = *load.GetComponent<Hanger>();
    hanger.makeNonKinematic = {engine::Ref<engine::Rigidbody>(rider.GetComponent<engine::Rigidbody>())};
    EnemySpot& spot = GameObject::Create("Spot").AddComponent<EnemySpot>();
    spot._enemy = engine::Ref<Enemy>(&MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, {0, 6, 70}));
    // The second entry is an empty reference on purpose: the drop has to skip it and still reach
    // the real spot.
    hanger.targetEnemies = {engine::Ref<EnemySpot>(&spot), engine::Ref<EnemySpot>()};
    GameObject& rope = Build({{"name", "Rope"}, {"position", {0, 7, 60}}, {"components", Json::array({{{"type", "Destroyable"}}})}});
    Destroyable& prop = *rope.GetComponent<Destroyable>();
    prop.hanger = engine::Ref<Hanger>(&hanger);
    // The rope is destroyed by the hit, so its end is observed through a Ref and not through the
    // plain reference.
    const engine::Ref<GameObject> ropeRef(&rope);
    // Half a second is long enough to expose a body that is not held: free fall at 9.81 would
    // cover about 1.2 units.
    Step(30);
    EXPECT_NEAR(load.GetTransform().Position().y, 5, 1e-3f) << "hanging without gravity";

    EXPECT_FALSE(prop.OnHit(FarBullet(1))) << "the bullet flies on";
    EXPECT_EQ(hits, 1);
    Step(30);
    EXPECT_FALSE(ropeRef.Get());
    EXPECT_FALSE(hanger.IsHanging());
    // The same half second now takes the load from 5 to roughly 3.8 and the rider from 6 to
    // roughly 4.8, so both limits leave some slack for a late start.
    EXPECT_LT(load.GetTransform().Position().y, 4.5f) << "the load falls";
    EXPECT_FALSE(rider.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_LT(rider.GetTransform().Position().y, 5.5f) << "its rider falls with it";
    EXPECT_FALSE(spot.IsActive()) << "the rider's spot is given up";
}

}  // namespace

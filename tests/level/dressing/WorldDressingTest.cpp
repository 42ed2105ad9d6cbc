// Objects that take the current look: the world switches, world variants, the seeded variation
// pieces and spots, the fog band; and the decor behaviours, one table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/core/Layers.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"
#include "level/dressing/Floor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "level/dressing/BlobShadow.h"
#include "level/dressing/Clouds.h"
#include "level/dressing/Decor.h"
#include "level/dressing/DressingFixture.h"
#include "level/dressing/EnvironmentObject.h"
#include "level/dressing/Fog.h"
#include "level/dressing/Variations.h"
#include "level/dressing/WorldSwitches.h"

namespace {

using engine::Json;

// Adds nothing to the fixture; it only gives these tests their group name. They share one pattern:
// choose a look with ShowLook, build objects, set the component fields, run frames with Step, then
// read the scene. The counts on errors cover a whole test, so they need the list to be empty when
// a test begins.
class WorldDressingTest : public DressingFixture {};

TEST_F(WorldDressingTest, WorldSwitchesByLook) {
    struct Case {
        bool enable;  // EnableInWorld, else DisableInWorld
        const char* list;
        WorldId look;
        bool active;
    };
    // An entry of -1 matches whatever look is shown, even among other numbers: "7,-1" enables in
    // World_2. A list that cannot be read leaves the EnableInWorld object active.
    const std::vector<Case> cases{
        {false, "-1", WorldId::World_3, false},       {false, "3,5", WorldId::World_3, false},
        {false, "3,5", WorldId::World_5, false},      {false, "3,5", WorldId::World_4, true},
        {false, "2,-1,5", WorldId::World_5, false},
        {true, "-1", WorldId::World_3, true},         {true, "4", WorldId::World_3, false},
        {true, "4", WorldId::World_4, true},          {true, "3,5", WorldId::World_5, true},
        {true, "7,-1", WorldId::World_2, true},       {true, "100", WorldId::world_100, true},
        {true, "not,numbers", WorldId::World_1, true},
    };
    for (const Case& c : cases) {
        ShowLook(c.look);
        engine::GameObject& object = engine::GameObject::Create("Switched");
        // The list is set after AddComponent, so the switch has to read it when the frame runs and
        // not while it is being added.
        if (c.enable) object.AddComponent<EnableInWorld>().enabledInWorlds = c.list;
        else object.AddComponent<DisableInWorld>().disableInWorld = c.list;
        Step();
        EXPECT_EQ(object.ActiveSelf(), c.active) << (c.enable ? "enable " : "disable ") << c.list << " in " << EnumName(c.look);
        engine::DestroyImmediate(&object);
    }
    // All twelve cases feed the same error list, so a count of one also proves that the eleven
    // readable lists log nothing.
    EXPECT_EQ(errors.size(), 1u) << "the list that is not numbers: " << (errors.empty() ? "" : errors.front());
}

TEST_F(WorldDressingTest, RoadBackgroundObjectsStayOnlyInTheFirstAndDesertLooks) {
    auto swapper = std::make_shared<EnvironmentSwapper>();
    // The only variant is for World_9, which is never shown here, so no swap can happen and the
    // active state comes from isRoadBackgroundObject alone.
    swapper->variants.Set(WorldId::World_9, Make(BoxJson("Other", 1, 1)));
    for (auto [look, kept] : {std::pair{WorldId::World_0, true}, {WorldId::World_2, true}, {WorldId::World_1, false},
                              {WorldId::World_5, false}}) {
        ShowLook(look);
        engine::GameObject& road = engine::GameObject::Create("Road");
        EnvironmentObject& e = road.AddComponent<EnvironmentObject>();
        e.swapper = swapper;
        e.isRoadBackgroundObject = true;
        Step();
        EXPECT_EQ(road.ActiveSelf(), kept) << EnumName(look);
        // swapItems must be down after the first frame, for the looks that keep the object as well
        // as for those that switch it off.
        EXPECT_FALSE(e.swapItems) << "checked once";
        engine::DestroyImmediate(&road);
    }
}

TEST_F(WorldDressingTest, AVariantIsSwappedInOnceWithThePlacementOfWhatItReplaces) {
    ShowLook(WorldId::World_3);
    // The variant carries a swapper of its own that would swap it again.
    auto again = std::make_shared<EnvironmentSwapper>();
    // Listed for World_3, the look being shown, so that a second swap would really happen if the
    // variant were checked again. A variant for another look would prove nothing.
    again->variants.Set(WorldId::World_3, Make(BoxJson("Twice", 1, 1)));
    Json variant = BoxJson("Snowy", 1, 1);
    variant["components"] = Json::array({{{"type", "EnvironmentObject"}}});
    auto first = std::make_shared<EnvironmentSwapper>();
    first->variants.Set(WorldId::World_3, Make(variant));

    engine::GameObject& parent = engine::GameObject::Create("Pattern");
    engine::GameObject& crate = engine::GameObject::Create("Crate", &parent.GetTransform());
    // The parent keeps its default placement, so these local values are also the world position
    // compared at the end. The scale of 2 differs from the default, which shows that scale is
    // carried over too.
    crate.GetTransform().SetLocalPosition({4, 1, 2});
    crate.GetTransform().SetLocalScale({2, 2, 2});
    crate.AddComponent<EnvironmentObject>().swapper = first;
    // The swap happens within this one frame. The next lookup goes by path, so it also proves that
    // the variant hangs under the parent of the crate.
    Step();
    // The variant's own swapper is set after it was made, as a scene would have it.
    engine::GameObject* snowy = engine::GameObject::Find("Pattern/Snowy");
    ASSERT_TRUE(snowy);
    snowy->GetComponent<EnvironmentObject>()->swapper = again;
    // Two more frames give the variant's own component time to act on the swapper it has just
    // received; without them the check for Twice would pass trivially.
    Step(2);
    EXPECT_FALSE(engine::GameObject::Find("Pattern/Crate")) << "the original is gone";
    EXPECT_FALSE(engine::GameObject::Find("Pattern/Twice")) << "the variant is not swapped again";
    EXPECT_EQ(snowy->GetTransform().Position(), engine::Vector3(4, 1, 2));
    EXPECT_EQ(snowy->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
}

TEST_F(WorldDressingTest, VariationsShowTheChildOfTheSeededDrawAndAnEmptyOneStillTakesItsDraw) {
    engine::GameObject& pieces = engine::GameObject::Create("Pieces");
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("Piece", &pieces.GetTransform());
    Variations& variations = pieces.AddComponent<Variations>();
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // Two generators with one seed give the same sequence, so copy predicts the draw that
        // Randomize takes from the other.
        std::mt19937 generator(seed), copy(seed);
        variations.Randomize(generator);
        // Dropping the lowest bit keeps the 32-bit draw within the range of a non-negative int
        // before the remainder is taken. A draw of 11 becomes 5, and 5 % 3 shows child 2. A change
        // to this formula changes which piece every seed gives.
        const int shown = int((copy() >> 1) % 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pieces.ChildAt(i).ActiveSelf(), i == shown) << seed;
    }

    engine::GameObject& empty = engine::GameObject::Create("Empty");
    Variations& none = empty.AddComponent<Variations>();
    std::mt19937 generator(11), expected(11);
    none.Randomize(generator);
    none.Randomize(generator);
    // Two calls on a group without children must move the generator on by two, so the next numbers
    // of both generators agree.
    expected.discard(2);
    EXPECT_EQ(generator(), expected()) << "each call takes its draw, so later spawns do not shift";
    // Two calls on the empty group log one error between them, and the filled group before it logs
    // none.
    EXPECT_EQ(errors.size(), 1u);
}

// By the first drawn frame a shadow lies flat and unscaled at its owner's feet, however the owner
// is turned and scaled; it follows the owner, and it goes when it is switched off (a fallen enemy).
TEST_F(WorldDressingTest, AShadowLiesFlatAtItsOwnersFeetFromTheFirstFrame) {
    engine::GameObject& owner = engine::GameObject::Create("Owner");
    owner.GetTransform().SetPosition({3, 1, 0});
    owner.GetTransform().SetLocalScale({2, 2, 2});
    // The owner is tilted by 30 degrees and doubled in size, so a shadow that simply took over the
    // owner's matrix would fail both the flatness and the width check below.
    owner.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), engine::Vector3(0, 0, 1)));
    BlobShadow& shadow = owner.AddComponent<BlobShadow>();
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.AddComponent<BlobShadow>();  // shares the renderer
    // The first position is where the owner already stands and tests the very first frame; the
    // second moves it on all three axes to test following.
    for (const engine::Vector3 at : {engine::Vector3(3, 1, 0), engine::Vector3(7, 2, 1)}) {
        owner.GetTransform().SetPosition(at);
        Step();
        const std::vector<engine::Matrix4x4> rings = shadow.Rings();
        ASSERT_EQ(rings.size(), std::size_t(BlobShadow::kRings));
        // Matrices are stored by column: column 3 is the position, column 0 the x axis with its
        // scale and column 1 the y axis. Ring 0 is the widest, and ring 1 must be narrower.
        const engine::Matrix4x4& widest = rings[0];
        EXPECT_LT(glm::distance(engine::Vector3(widest[3]), at + shadow.offset), 1e-4f);
        // The x axis is as long as the diameter. If the owner's scale of 2 leaked in, it would be
        // 4 * radius.
        EXPECT_NEAR(glm::length(engine::Vector3(widest[0])), 2 * shadow.radius, 1e-4f) << "unscaled by the owner";
        EXPECT_LT(glm::distance(glm::normalize(engine::Vector3(widest[1])), engine::Vector3(0, 1, 0)), 1e-4f) << "flat";
        EXPECT_LT(glm::length(engine::Vector3(rings[1][0])), glm::length(engine::Vector3(widest[0])));
    }
    shadow.SetEnabled(false);
    Step();
    EXPECT_TRUE(shadow.Rings().empty());
    // Both shadows draw through one object found by this name. After the switch-off it must still
    // hold the other owner's rings, so disabling one shadow may remove only its own instances.
    const engine::GameObject* shared = engine::GameObject::Find("Shadows");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->GetComponent<engine::InstancedMeshRenderer>()->Instances().size(), std::size_t(BlobShadow::kRings))
        << "only the other shadow is drawn";
}

// Listed pieces are chosen by the same draw as children would be, and only the chosen one is built.
TEST_F(WorldDressingTest, VariationsBuildOnlyThePieceOfTheSeededDraw) {
    // The null in the middle is a valid entry meaning that nothing is built. It still counts in
    // the remainder, so the divisor stays 3.
    const std::vector<std::shared_ptr<engine::Template>> pieces{Make(BoxJson("A", 1, 1)), nullptr,
                                                                Make(BoxJson("C", 1, 1))};
    for (std::uint32_t seed = 1; seed < 8; ++seed) {
        engine::GameObject& group = engine::GameObject::Create("Group");
        group.GetTransform().SetPosition({5, 0, 0});
        Variations& variations = group.AddComponent<Variations>();
        variations.pieces = pieces;
        std::mt19937 generator(seed), copy(seed);
        variations.Randomize(generator);
        const std::size_t k = (copy() >> 1) % 3;
        // copy has already given one number for k, so equal next numbers mean that Randomize took
        // one draw as well, also when it hit the null entry.
        EXPECT_EQ(generator(), copy()) << "one draw, as with children";
        if (!pieces[k]) {
            EXPECT_EQ(group.ChildCount(), 0) << seed;
            continue;
        }
        ASSERT_EQ(group.ChildCount(), 1) << seed;
        EXPECT_EQ(group.ChildAt(0).Name(), k == 0 ? "A" : "C");
        EXPECT_EQ(group.ChildAt(0).GetTransform().Position().x, 5) << "at the group, as the piece's template places it";
    }
    // Choosing a null piece is not an error, unlike a group with neither pieces nor children.
    EXPECT_TRUE(errors.empty());
}

TEST_F(WorldDressingTest, ASpotPlacesTheTemplateOfItsSeededDrawAndAnEmptyEntryNothing) {
    engine::GameObject& spotObject = engine::GameObject::Create("Spot");
    EnvironmentSpot& spot = spotObject.AddComponent<EnvironmentSpot>();
    spot.enviromentObjects = {Make(BoxJson("A", 1, 1)), nullptr, Make(BoxJson("C", 1, 1))};
    int emptyDraws = 0;
    for (std::uint32_t seed = 1; seed < 8; ++seed) {
        std::mt19937 generator(seed), copy(seed);
        // The spot is reused for all seeds and its children pile up, so each round compares with
        // the count before it, and the new child sits at index before.
        const int before = spotObject.ChildCount();
        spot.Randomize(generator);
        // With a draw of 9 the shift gives 4, and 4 % 3 is 1, the empty entry.
        const int k = int((copy() >> 1) % 3);
        if (k == 1) {
            ++emptyDraws;
            EXPECT_EQ(spotObject.ChildCount(), before) << "the empty entry places nothing, seed " << seed;
            continue;
        }
        ASSERT_EQ(spotObject.ChildCount(), before + 1) << seed;
        EXPECT_EQ(spotObject.ChildAt(before).Name(), k == 0 ? "A" : "C") << seed;
    }
    // Guards the test itself: if no seed from 1 to 7 hit the null entry, the branch above would
    // never be checked.
    EXPECT_GT(emptyDraws, 0) << "some seed draws the empty entry";
    // The message is evaluated only when the check fails, and then the list has a front element to
    // read.
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::mt19937 generator(3), copy(3);
    spot.enviromentObjects.clear();
    spot.Randomize(generator);
    // Here the spot differs from Variations, which takes its draw even when it is empty. The
    // generator must be untouched, so its first number equals that of the fresh copy. Making the
    // two alike would shift later draws.
    EXPECT_EQ(generator(), copy()) << "an empty list draws nothing";
}

TEST_F(WorldDressingTest, FloorsTakeTheirLooksMaterialAndKeepTheirOwnWithoutOne) {
    // World_2 replaces the material. World_13 supplies none, so the expected path is the one the
    // mesh is given below.
    for (auto [look, expected] : {std::pair<WorldId, const char*>{WorldId::World_2, "Materials/Level/Sand"},
                                  {WorldId::World_13, "Materials/Level/Crate"}}) {
        ShowLook(look);
        engine::GameObject& floor = engine::GameObject::Create("Floor");
        floor.AddComponent<Floor>();
        // The renderer sits on a child, not on the floor object itself, and exists before the
        // first frame so that Floor can find it then.
        engine::GameObject& mesh = engine::GameObject::Create("Mesh", &floor.GetTransform());
        mesh.AddComponent<engine::MeshRenderer>().material = "Materials/Level/Crate";
        Step();
        // This compares loaded materials and not paths, so it relies on loading one path twice
        // giving equal results.
        EXPECT_EQ(mesh.GetComponent<engine::MeshRenderer>()->SharedMaterial(), engine::Resources::Load<engine::Material>(expected))
            << EnumName(look);
        engine::DestroyImmediate(&floor);
    }
}

TEST_F(WorldDressingTest, TheFogBandSpansTheScreenAtItsHeightAsTheCameraMoves) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    // The generator is never handed a camera; this tag marks the one that the band is measured
    // against.
    cameraObject.SetTag("MainCamera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.GetTransform().SetPosition({0, 2, -10});
    Json band = BoxJson("Band", 1, 1);
    // align is a height as a fraction of the screen, checked below as viewport y 0.3, and zOffset
    // is the z at which the band lies.
    band["components"] = Json::array({{{"type", "Fog"}, {"align", 0.3}, {"zOffset", 5}}});
    FogGenerator& fog = engine::GameObject::Create("Fog").AddComponent<FogGenerator>();
    fog.fogs.Set(WorldId::World_0, Make(band));
    ShowLook(WorldId::World_0);
    // Called directly and after ShowLook, since the look decides which band is made. The test
    // needs Band() before it runs any frame.
    fog.Generate();
    ASSERT_TRUE(fog.Band());
    for (float x : {0.0f, 25.0f, 140.0f}) {
        // The camera rises as it moves, to y = 16 at x = 140, so the band has to follow it in
        // height as well as sideways.
        cameraObject.GetTransform().SetPosition({x, 2 + x / 10, -10});
        Step();
        const engine::Transform& t = fog.Band()->GetTransform();
        const engine::Vector3 left = camera.WorldToViewportPoint(t.Position());
        // The band's position is its left edge and its x scale its width, so the two ends must
        // land on viewport x 0 and 1.
        const engine::Vector3 right = camera.WorldToViewportPoint(t.Position() + engine::Vector3(t.LocalScale().x, 0, 0));
        EXPECT_NEAR(left.x, 0, 1e-4) << x;
        EXPECT_NEAR(right.x, 1, 1e-4) << x;
        EXPECT_NEAR(left.y, 0.3, 1e-4) << x;
        // This is z in the world, not a distance from the camera: counted from the camera at -10
        // it would be -5.
        EXPECT_FLOAT_EQ(t.Position().z, 5);
    }
    // A look without a band gets none.
    FogGenerator& bare = engine::GameObject::Create("Bare").AddComponent<FogGenerator>();
    bare.Generate();
    EXPECT_FALSE(bare.Band());
}

TEST_F(WorldDressingTest, DecorBehaviours) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    auto cloud = Make(BoxJson("Cloud", 1, 1));
    struct Row {
        const char* behaviour;
        std::function<void()> check;
    };
    // The rows run in order in one scene and their objects stay until the test ends. A row that
    // depends on the camera therefore places it first, and object names used in a lookup must not
    // clash between rows.
    const std::vector<Row> rows{
        {"ConstantUVColor swings start, end, start every 2 durations",
         [] {
             const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
             // With a duration of 2 the colour is at the start at 0, halfway at 1, at the end at 2
             // and back at the start at 4, so a full cycle lasts 4.
             EXPECT_EQ(ConstantUVColor::ColorAt(0, red, green, 2), red);
             EXPECT_EQ(ConstantUVColor::ColorAt(2, red, green, 2), green);
             EXPECT_EQ(ConstantUVColor::ColorAt(4, red, green, 2), red);
             EXPECT_EQ(ConstantUVColor::ColorAt(1, red, green, 2), (red + green) * 0.5f);
         }},
        {"RotationParalax faces y = -45 with the camera at x = 30",
         [&] {
             cameraObject.GetTransform().SetPosition({30, 0, -10});
             engine::GameObject& o = engine::GameObject::Create("Backdrop");
             o.AddComponent<RotationParalax>();
             Step();
             // Euler angles may come back as 315 instead of -45; the remainder by 360 folds both
             // to -45.
             EXPECT_NEAR(std::remainder(o.GetTransform().EulerAngles().y, 360.0f), -45, 1e-3);
         }},
        {"TriggerEnterParticles puffs for the ground and environment layers only",
         [&] {
             engine::GameObject& o = engine::GameObject::Create("Landing");
             o.GetTransform().SetPosition({3, 0, 0});
             TriggerEnterParticles& t = o.AddComponent<TriggerEnterParticles>();
             t.particles = Make(BoxJson("Puff", 1, 1));
             engine::GameObject& other = engine::GameObject::Create("Other");
             // NameToLayer gives a negative number for an unknown name, which is no usable layer,
             // so layer 5 stands in when Enemy is not defined.
             other.SetLayer(engine::Layers::NameToLayer("Enemy") >= 0 ? engine::Layers::NameToLayer("Enemy") : 5);
             t.Touched(other);
             // Must come before the touches on the Default layer, because a puff from those would
             // be found here. Both names are tried, so an added clone suffix cannot hide a puff.
             EXPECT_FALSE(engine::GameObject::Find("Puff(Clone)") || engine::GameObject::Find("Puff"));
             other.SetLayer(engine::Layers::NameToLayer("Default"));
             t.Touched(other);
             t.Touched(other);
             EXPECT_TRUE(engine::GameObject::Find("Puff"));
         }},
        {"Cloud_Randomizer with both limits ends each frame at the right distance",
         [&] {
             engine::GameObject& o = engine::GameObject::Create("Clouds");
             Cloud_Randomizer& c = o.AddComponent<Cloud_Randomizer>();
             // Both entries are the same template, so it does not matter which one is picked for
             // cloud1 or cloud2.
             c.Clouds = {cloud, cloud};
             c.MaxLeftDistance = -20;
             c.MaxRightDistance = 35;
             Step();
             EXPECT_GE(c.cloud1->GetTransform().Position().x, -20);
             EXPECT_LE(c.cloud1->GetTransform().Position().x, 35);
             // The limits are off for the first frame, which shows the spawn range of -20 to 35.
             // Only then are both switched on, and one frame later both clouds stand at 35.
             c.CheckRightLimits = c.CheckLeftLimits = true;
             Step();
             EXPECT_FLOAT_EQ(c.cloud1->GetTransform().Position().x, 35);
             EXPECT_FLOAT_EQ(c.cloud2->GetTransform().Position().x, 35);
         }},
        {"Paralax clouds follow the camera at their own rates",
         [&] {
             // An earlier row left the camera at x = 30. It goes back to 0 and a frame runs there
             // before the move, so that the shift is measured from zero.
             cameraObject.GetTransform().SetPosition({0, 0, -10});
             engine::GameObject& o = engine::GameObject::Create("Sky");
             o.GetTransform().SetPosition({5, 20, 80});
             Paralax& p = o.AddComponent<Paralax>();
             p.Clouds = {cloud, cloud};
             p.FirstCloudparallaxEffect = 0.5f;
             p.SecondCloudparallaxEffect = 0.9f;
             Step();
             cameraObject.GetTransform().SetPosition({100, 0, -10});
             Step();
             // The camera moved by 100, so a rate of 0.5 gives a shift of 50 and a rate of 0.9
             // gives 90, both added to startpos. A higher rate keeps a cloud closer to the camera
             // and makes it look farther away.
             EXPECT_NEAR(p.cloud1->GetTransform().Position().x, 50 + p.startpos, 1e-3);
             EXPECT_NEAR(p.cloud2->GetTransform().Position().x, 90 + p.startpos, 1e-3);
             EXPECT_FLOAT_EQ(p.cloud1->GetTransform().Position().y, 20);
         }},
        {"ConstantHover bobs about its start by sin(time * amplitude + offset) * magnitude",
         [&] {
             engine::GameObject& o = engine::GameObject::Create("Balloon");
             o.GetTransform().SetPosition({1, 2, 3});
             ConstantHover& h = o.AddComponent<ConstantHover>();
             h.magnitude = 0.5f;
             h.amplitude = 2;
             Step(3);
             // Read from the clock and not worked out from the three steps, because earlier rows
             // have already run frames. The offset is left at its default, and the expected value
             // has no term for it.
             const double t = engine::Time::Elapsed();
             // amplitude sets the speed of the swing and magnitude its height. At t = 0.05 the
             // sine of 0.1 times 0.5 is about 0.05, so y is about 2.05.
             EXPECT_NEAR(o.GetTransform().Position().y, 2 + std::sin(t * 2) * 0.5, 1e-4);
             EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 1);
         }},
        {"ConstantRotation turns by its rate times the frame time",
         [&] {
             engine::GameObject& o = engine::GameObject::Create("Fan");
             o.AddComponent<ConstantRotation>().rotation = {0, 60, 0};
             Step(30);
             // A rate of 60 degrees a second over 30 frames gives 30 degrees when each frame lasts
             // a sixtieth of a second.
             EXPECT_NEAR(o.GetTransform().EulerAngles().y, 30, 0.05);
         }},
        {"RandomizeRotation lands between min and max on one draw",
         [&] {
             engine::GameObject& o = engine::GameObject::Create("Crate");
             RandomizeRotation& r = o.AddComponent<RandomizeRotation>();
             r.min = {0, 10, 0};
             r.max = {0, 40, 0};
             Step();
             const float y = o.GetTransform().LocalEulerAngles().y;
             // The small margins allow for rounding when the rotation is turned back into Euler
             // angles.
             EXPECT_GE(y, 10 - 1e-3);
             EXPECT_LE(y, 40 + 1e-3);
         }},
        {"RotateObject turns by whole quarter turns",
         [&] {
             engine::GameObject& o = engine::GameObject::Create("Barrel");
             o.AddComponent<RotateObject>();
             Step();
             // The remainder goes to the nearest multiple of 90, so 270 gives 0 and 89.995 gives
             // -0.005. A plain modulo would leave 89.995 and fail.
             const float y = std::remainder(o.GetTransform().EulerAngles().y, 90.0f);
             EXPECT_NEAR(y, 0, 1e-2);
         }},
    };
    for (const Row& row : rows) {
        // Adds the row's text to any failure inside its check, which would otherwise not tell
        // which behaviour broke.
        SCOPED_TRACE(row.behaviour);
        row.check();
    }
}

TEST_F(WorldDressingTest, AdditionalGravityPullsAsAnAccelerationWhileTheBodyUsesGravityAndTracesAtDebugOnly) {
    // Drops one body for 30 frames and returns its vertical speed, negative when falling. The
    // speed is read before the object is destroyed, and the destruction keeps one body from
    // colliding with the next, as all start at the same place.
    auto fall = [&](float mass, bool gravity, engine::Vector3 extra) {
        engine::GameObject& o = engine::GameObject::Create("Loose");
        engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
        body.mass = mass;
        body.useGravity = gravity;
        o.AddComponent<engine::SphereCollider>();
        o.AddComponent<AdditionalGravity>().additionalForce = extra;
        Step(30);
        const float vy = body.velocity().y;
        engine::DestroyImmediate(&o);
        return vy;
    };
    const float plain = fall(1, true, {0, 0, 0});
    EXPECT_LT(plain, 0);
    // Applied as a plain force, -10 would speed up a mass of 50 by only -0.2 and a mass of 1 by
    // -10, and the two speeds would differ widely.
    EXPECT_NEAR(fall(1, true, {0, -10, 0}), fall(50, true, {0, -10, 0}), 1e-3) << "the mass does not matter";
    // Half a second at an extra -10 adds about -5 to the speed, so a margin of 1 tells the pull
    // from noise.
    EXPECT_LT(fall(1, true, {0, -10, 0}), plain - 1);
    EXPECT_NEAR(fall(1, false, {0, -10, 0}), 0, 1e-4) << "no gravity, no extra pull";

    int traces = 0, loud = 0;
    // Only messages containing "add force" count, so other log output cannot disturb the numbers.
    // Rewording that trace would leave traces at 0 and fail the test.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view message) {
        if (message.find("add force") == std::string_view::npos) return;
        ++traces;
        if (level != engine::LogLevel::Debug) ++loud;
    });
    // The log level is shared by the whole program, so it is remembered here and put back after
    // the drop; otherwise later tests would run at Debug.
    const engine::LogLevel was = engine::Log::Level();
    engine::Log::SetLevel(engine::LogLevel::Debug);
    fall(1, true, {0, -1, 0});
    engine::Log::SetLevel(was);
    // The sink holds references to traces and loud, so it must be gone before they are.
    engine::Log::RemoveSink(sink);
    // Needed beside the next check: with no traces at all, loud would be 0 too and prove nothing.
    EXPECT_GT(traces, 0);
    EXPECT_EQ(loud, 0);
}

}  // namespace

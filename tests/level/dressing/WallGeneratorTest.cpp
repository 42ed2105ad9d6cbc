// The wall behind the path: storeys and basement sized to the level, the closing piece, the floor
// stretches the decor stands on, and the faults of empty or zero-width data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "level/dressing/WallGenerator.h"
#include "level/dressing/Floor.h"
#include "level/dressing/DressingFixture.h"

namespace {

using engine::Json;

// Gives each test a generator whose look World_0 has a wall piece but no windows; a test that
// wants windows calls Windows before Generate. No camera is made here, and without one the whole
// wall is built at once.
class WallGeneratorTest : public DressingFixture {
protected:
    void SetUp() override {
        DressingFixture::SetUp();
        // The root carries the Wall component and BoxJson's unit cube is taken over as its child.
        // The cube spans 0 to 1 from the root's origin, so a piece's position is its lower left
        // corner and its scale is its size.
        wall_ = Make(Json{{"name", "WallPiece"}, {"components", Json::array({{{"type", "Wall"}}})},
                          {"children", Json::array({BoxJson("Mesh", 1, 1)["children"][0]})}});
        generator_ = &engine::GameObject::Create("WallGenerator").AddComponent<WallGenerator>();
        generator_->walls.Set(WorldId::World_0, wall_);
    }

    // Windows of the look World_0: one template with an opening of h x w.
    void Windows(float h, float w) {
        // The opening is given height first, as the generator speaks of it, while BoxJson takes
        // the width first; hence the swap.
        auto list = std::make_shared<ObjectList>();
        list->objects = {Make(BoxJson("Window", w, h))};
        generator_->windows.Set(WorldId::World_0, list);
    }

    // Corner and size of a placed piece, read straight from position and scale. That holds because
    // the wall template is one unit wide and high.
    struct Piece {
        float x, y, w, h;
    };
    // The wall pieces placed (windows and decor left out), in the order they were placed.
    std::vector<Piece> Pieces() const {
        std::vector<Piece> out;
        for (const WallGenerator::Piece& p : generator_->Pieces())
            if (p.original->Prototype().Name() == "WallPiece") out.push_back({p.position.x, p.position.y, p.scale.x, p.scale.y});
        return out;
    }
    std::vector<engine::Vector3> Named(const std::string& name) const {
        std::vector<engine::Vector3> out;
        for (const WallGenerator::Piece& p : generator_->Pieces())
            if (p.original->Prototype().Name() == name) out.push_back(p.position);
        return out;
    }
    std::shared_ptr<engine::Template> wall_;
    WallGenerator* generator_ = nullptr;
};

TEST_F(WallGeneratorTest, BasementAndStoreysFollowTheLevelsDepthAndHeight) {
    Windows(1, 1);
    generator_->spacesBetwenWindows = {2, 2};
    struct Case {
        float lowestY, highestY;
        bool basement;
        float basementHeight;
        std::set<float> storeyBottoms;
    };
    // Storeys are 4 high and start at y = -1, so their bottoms are -1, 3 and 7. A highest floor at
    // 6 lies in the storey from 3 to 7 and still gets the one above it; one at 2 lies in the first
    // and gets the second. A lowest floor at -3 leaves 2 units below -1 for the basement, while
    // -0.5 needs none.
    for (const Case& c : {Case{-3, 6, true, 2, {-1, 3, 7}}, Case{-0.5f, 6, false, 0, {-1, 3, 7}},
                          Case{-3, 2, true, 2, {-1, 3}}}) {
        // Clear is followed by a step before the next wall is built, so that what the last case
        // placed is gone from the scene.
        generator_->Clear();
        Step();
        generator_->Generate(10, c.lowestY, c.highestY);
        const std::vector<Piece> pieces = Pieces();
        ASSERT_FALSE(pieces.empty());
        // The basement, when there is one, is placed before the storeys, so the first piece tells
        // whether it exists: nothing else starts below -1.
        const bool basement = pieces[0].y < -1;
        EXPECT_EQ(basement, c.basement) << c.lowestY;
        if (basement) {
            EXPECT_FLOAT_EQ(pieces[0].x, -10);
            // The wall overhangs the range by ten at either end: for a range of 10 it goes from
            // -10 to 20, which makes 30.
            EXPECT_FLOAT_EQ(pieces[0].w, 30) << "maxRange + 20";
            EXPECT_FLOAT_EQ(pieces[0].h, c.basementHeight);
        }
        std::set<float> bottoms;
        // The height filter keeps the full pieces between windows and drops the parts below and
        // above them, whose bottoms are not those of a storey.
        for (const Piece& p : pieces)
            if (p.y >= -1 && p.h == generator_->floorHeight) bottoms.insert(p.y);
        EXPECT_EQ(bottoms, c.storeyBottoms) << c.lowestY << ".." << c.highestY;
        EXPECT_EQ(generator_->GetOffset(), engine::Vector3(0, -1, 3)) << "the storeys start at y = -1";
    }
}

TEST_F(WallGeneratorTest, StoreyIsClosedByAPieceUpToTenPastTheRange) {
    Windows(1, 2);  // opening 1 high, 2 wide; the wall before each window 3.15: 5.15 a step
    generator_->spacesBetwenWindows = {3.15f, 3.15f};
    generator_->Generate(40, 0, -4);  // one storey
    const std::vector<Piece> pieces = Pieces();
    ASSERT_FALSE(pieces.empty());
    // Steps of 5.15 start at -10. Nine of them reach 36.35, still short of 40, and the tenth
    // reaches 41.5. The closing piece fills the rest up to 40 + 10 = 50, so it is 8.5 wide.
    const Piece& closing = pieces.back();
    EXPECT_NEAR(closing.x, 41.5f, 1e-4);
    EXPECT_NEAR(closing.w, 8.5f, 1e-4);
    EXPECT_FLOAT_EQ(closing.h, 4);
    // Each window has its wall below (windowHeight) and above (the rest of the storey).
    const std::vector<engine::Vector3> windows = Named("Window");
    ASSERT_EQ(windows.size(), 10u);
    EXPECT_NEAR(windows[0].x, -10 + 3.15f, 1e-4);
    EXPECT_FLOAT_EQ(windows[0].y, -1 + 3);
    // The two parts around a window share its x and are told apart by y: the lower one stands on
    // the storey's bottom at -1. It is 3 high, the window takes 1, and the upper part starts at -1
    // + 3 + 1 = 3. Nothing of the storey's 4 is left for it, so it is placed with height 0.
    const auto below = std::find_if(pieces.begin(), pieces.end(), [&](const Piece& p) { return std::abs(p.x - windows[0].x) < 1e-4 && p.y == -1; });
    const auto above = std::find_if(pieces.begin(), pieces.end(), [&](const Piece& p) { return std::abs(p.x - windows[0].x) < 1e-4 && p.y > -1; });
    ASSERT_NE(below, pieces.end());
    ASSERT_NE(above, pieces.end());
    EXPECT_FLOAT_EQ(below->h, 3);
    EXPECT_FLOAT_EQ(above->y, 3);
    EXPECT_FLOAT_EQ(above->h, 0);
    EXPECT_FLOAT_EQ(above->w, 2);
}

// Pieces that only draw meshes become instances of a few renderers; a piece with any behaviour is
// an object. Both must draw the same boxes with the same tiling.
TEST_F(WallGeneratorTest, InstancedPiecesDrawWhatTheirObjectsWould) {
    // Builds one wall and returns what it draws together with the number of renderers that belong
    // to separate objects. ConstantRotation on both templates is what turns their pieces into
    // objects; apart from it the two walls are described alike.
    auto drawn = [&](bool asObjects) {
        const Json marker = asObjects ? Json::array({{{"type", "ConstantRotation"}}}) : Json::array();
        // The depth of 0.5 on the root and the Wall's own _scaler make the template's scale and
        // tiling matter: an instance that ignored either would differ from its object.
        Json wall{{"name", "WallPiece"}, {"scale", {1, 1, 0.5}}, {"components", Json::array({{{"type", "Wall"}, {"_scaler", 0.5}}})},
                  {"children", Json::array({BoxJson("Mesh", 1, 1)["children"][0]})}};
        for (const Json& c : marker) wall["components"].push_back(c);
        Json window = BoxJson("Window", 1.5f, 1);
        // The window adds what a single plain box would not test: a stretched root, a second mesh
        // set off from the first, and an inactive child that both ways have to treat alike.
        window["scale"] = {1, 2, 1};
        window["components"] = marker;
        window["children"].push_back({{"name", "Frame"}, {"position", {0, 0, -0.2}}, {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Quad"}}})}});
        window["children"].push_back({{"name", "Hidden"}, {"active", false}, {"components", Json::array({{{"type", "MeshRenderer"}}})}});
        generator_->walls.Set(WorldId::World_0, Make(wall));
        auto list = std::make_shared<ObjectList>();
        list->objects = {Make(window)};
        generator_->windows.Set(WorldId::World_0, list);
        generator_->spacesBetwenWindows = {2, 2};
        generator_->Clear();
        Step();
        generator_->Generate(12, -3, 4);
        Step();  // the objects' Walls fit their tiling
        // Rounded to whole numbers so that small float differences between the two ways of placing
        // do not count. A multiset, because two equal boxes in one place must not pass for one.
        std::multiset<std::tuple<int, int, int, int, int, int, int, int>> boxes;  // min, max (mm), tiling (%)
        auto add = [&](const engine::Bounds& b, const engine::Color& st) {
            auto mm = [](float v) { return int(std::lround(v * 1000)); };
            boxes.insert({mm(b.Min().x), mm(b.Min().y), mm(b.Min().z), mm(b.Max().x), mm(b.Max().y), mm(b.Max().z),
                          int(std::lround(st.x * 100)), int(std::lround(st.y * 100))});
        };
        int objects = 0;
        for (engine::MeshRenderer* r : generator_->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            // The tiling comes from the resolved material, with 1 x 1 when it sets none. An
            // instance may carry its own, which then takes precedence below.
            const engine::Color st = r->Resolved().GetColor("_MainTex_ST", {1, 1, 0, 0});
            if (auto* many = dynamic_cast<engine::InstancedMeshRenderer*>(r)) {
                // An instance's matrix is relative to its renderer, so the renderer's own
                // transform has to be applied in front of it to get a box in world space.
                for (const auto& i : many->Instances())
                    add(r->GetMesh()->GetBounds().Transformed(r->GetTransform().LocalToWorld() * i.matrix), i.ownTexST ? i.texST : st);
            } else {
                add(r->WorldBounds(), st);
                ++objects;
            }
        }
        return std::pair{boxes, objects};
    };
    // The instanced wall is drawn first, then cleared and replaced by the one made of objects.
    // From here on the generator holds the second wall, which the counts below refer to.
    const auto [instanced, looseInstanced] = drawn(false);
    const auto [objects, looseObjects] = drawn(true);
    EXPECT_EQ(looseInstanced, 0);
    EXPECT_GT(looseObjects, 20);
    EXPECT_EQ(instanced, objects) << "the same boxes, tiled alike";
    EXPECT_LE(generator_->GetTransform().ChildCount(), looseObjects);
    // Taken from the wall of objects and compared after going back to instances: Pieces lists a
    // placement whichever way it is drawn.
    const std::size_t pieces = generator_->Pieces().size();
    drawn(false);
    EXPECT_EQ(generator_->Pieces().size(), pieces);
    EXPECT_EQ(generator_->GetTransform().ChildCount(), 2) << "one renderer per mesh and material: the boxes, the frames";
}

// Clear keeps the instanced renderers for the next wall: each must then hold that wall's
// placements and no others, whatever the last wall drew.
TEST_F(WallGeneratorTest, AWallBuiltAfterAClearDrawsWhatAFreshGeneratorDraws) {
    // With the same mesh for windows and wall pieces, one renderer can serve both templates. A
    // wall of quads later takes part of that renderer's placements away and leaves the windows in
    // it.
    Windows(1, 1);  // cubes, as the wall pieces
    generator_->spacesBetwenWindows = {2, 2};
    Json quad = BoxJson("WallPiece", 1, 1);
    quad["components"] = Json::array({{{"type", "Wall"}}});
    quad["children"][0]["components"][0]["mesh"] = "Quad";
    const std::shared_ptr<engine::Template> quadWall = Make(quad);
    // Every placement drawn by the generator's renderers, by mesh (mm of the placement's origin and scale).
    using Drawn = std::multiset<std::tuple<std::string, int, int, int, int, int>>;
    // Reads the placements back from the instance matrices. The first index is the column: column
    // 3 holds the position, and with no rotation the diagonal holds the scale.
    auto drawn = [](const WallGenerator& generator) {
        Drawn out;
        auto mm = [](float v) { return int(std::lround(v * 1000)); };
        for (auto* r : generator.GetGameObject().GetComponentsInChildren<engine::InstancedMeshRenderer>())
            for (const auto& i : r->Instances())
                out.insert({r->mesh, mm(i.matrix[3].x), mm(i.matrix[3].y), mm(i.matrix[3].z), mm(i.matrix[0].x), mm(i.matrix[1].y)});
        return out;
    };
    // Builds the reference with a generator that has no earlier wall, from the same windows,
    // spacing and range. It is destroyed at once, so the references do not stay in the scene
    // beside the generator under test.
    auto fresh = [&](const std::shared_ptr<engine::Template>& wall) {
        WallGenerator& other = engine::GameObject::Create("Fresh").AddComponent<WallGenerator>();
        other.walls.Set(WorldId::World_0, wall);
        other.windows = generator_->windows;
        other.spacesBetwenWindows = generator_->spacesBetwenWindows;
        other.Generate(40, -3, 6);
        const Drawn made = drawn(other);
        engine::DestroyImmediate(&other.GetGameObject());
        return made;
    };
    const Drawn cubes = fresh(wall_), quads = fresh(quadWall);
    // If both references were equal, the comparisons after a Clear could not tell a leftover of
    // the last wall from the new one.
    ASSERT_NE(cubes, quads);
    generator_->Generate(40, -3, 6);
    EXPECT_EQ(drawn(*generator_), cubes);
    // After the first wall of cubes this goes to quads, back to cubes and then to cubes again, so
    // it covers a change of mesh in both directions and a rebuild with the same one. A renderer
    // that kept old placements would show them as extra entries.
    for (const auto& wall : {quadWall, wall_, wall_}) {
        generator_->Clear();
        Step();
        generator_->walls.Set(WorldId::World_0, wall);
        generator_->Generate(40, -3, 6);
        EXPECT_EQ(drawn(*generator_), wall == wall_ ? cubes : quads);
    }
    EXPECT_EQ(generator_->GetTransform().ChildCount(), 2) << "the cube and the quad renderers, kept";
}

// Generators share what they learn of each template, never the renderers that draw it.
TEST_F(WallGeneratorTest, TwoGeneratorsAliveAtOnceEachDrawTheirOwnWall) {
    Windows(1, 1);
    generator_->spacesBetwenWindows = {2, 2};
    WallGenerator& other = engine::GameObject::Create("Other").AddComponent<WallGenerator>();
    other.walls = generator_->walls;
    other.windows = generator_->windows;
    other.spacesBetwenWindows = generator_->spacesBetwenWindows;
    // Counts the placements in the renderers under this generator's own object, so a piece that
    // ended up with the other generator would be missing here and surplus there.
    auto drawn = [](const WallGenerator& g) {
        std::size_t n = 0;
        for (auto* r : g.GetGameObject().GetComponentsInChildren<engine::InstancedMeshRenderer>()) n += r->Instances().size();
        return n;
    };
    generator_->Generate(40, -3, 6);
    const std::size_t first = drawn(*generator_);
    // A shorter range than the first wall's 40, so the two counts differ and a mix-up cannot go
    // unnoticed.
    other.Generate(20, -3, 6);
    EXPECT_EQ(drawn(*generator_), first) << "the second wall joins none of the first one's renderers";
    // One instance for each piece, since the wall and the window template have one mesh apiece.
    EXPECT_EQ(drawn(other), other.Pieces().size());
    EXPECT_EQ(first, generator_->Pieces().size());
    EXPECT_LT(drawn(other), first);
}

TEST_F(WallGeneratorTest, WithACameraTheWallIsBuiltAheadOfItAsItMoves) {
    Windows(1, 1);
    generator_->spacesBetwenWindows = {2, 2};  // a wall piece and a window: 3 a step
    // The generator finds this camera without being handed it. With it in the scene, Generate
    // builds as far as the view needs and leaves the rest for later steps.
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    const engine::Camera& camera = eye.AddComponent<engine::Camera>();
    generator_->Generate(200, 0, -4);  // one storey, from x = -10 to 210
    auto storey = [&] {  // the x of each full-height piece, left to right
        std::vector<float> xs;
        for (const Piece& p : Pieces())
            if (p.h == generator_->floorHeight) xs.push_back(p.x);
        return xs;
    };
    std::vector<float> xs = storey();
    ASSERT_FALSE(xs.empty());
    // A storey grows in steps of 3 until it reaches this x. The last full piece therefore starts
    // before it, but by no more than one step.
    const float reach = generator_->ReachFor(camera);
    EXPECT_GE(xs.back(), reach - 3);
    EXPECT_LT(xs.back(), reach) << "nothing far past the camera's view yet";
    EXPECT_LT(reach, 10);
    // Moving the camera and stepping is enough: the wall goes on from where it stopped, with no
    // second call to Generate.
    eye.GetTransform().SetPosition({100, 0, 0});
    Step();
    EXPECT_GE(storey().back(), generator_->ReachFor(camera) - 3);
    EXPECT_GT(generator_->ReachFor(camera), 100);
    // Now the camera is beyond the wall's end, so the remaining stretch is built in one go and
    // closed at 200 + 10 = 210.
    eye.GetTransform().SetPosition({300, 0, 0});
    Step();
    xs = storey();
    const Piece closing = Pieces().back();
    EXPECT_NEAR(closing.x + closing.w, 210, 1e-3) << "closed up to ten past the range";
    // The wall was built in several goes, and the places where one stopped and the next went on
    // must not show: full pieces stay 2 + 1 = 3 apart throughout the stretch compared here.
    for (std::size_t i = 1; i + 1 < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 3, 1e-3) << "no gap at x " << xs[i];
    const std::size_t all = Pieces().size();
    eye.GetTransform().SetPosition({400, 0, 0});
    Step();
    EXPECT_EQ(Pieces().size(), all) << "nothing more once closed";
}

TEST_F(WallGeneratorTest, AWindowsBoxColliderGivesItsOpeningHeightFirstAndIsSwitchedOff) {
    // The collider's first size is read as the height of the opening and the second as its width:
    // 1.5 high and 2 wide. There is no mesh in this window to take a size from.
    auto list = std::make_shared<ObjectList>();
    list->objects = {Make(Json{{"name", "Window"},
                               {"children", Json::array({{{"name", "Opening"},
                                                          {"components", Json::array({{{"type", "BoxCollider"}, {"size", {1.5, 2, 0.1}}}})}}})}})};
    generator_->windows.Set(WorldId::World_0, list);
    generator_->spacesBetwenWindows = {1, 1};
    // From -10 in steps of 1 + 2 = 3, three steps reach -1, still short of the range's end at 0,
    // and the fourth reaches 2. That is where the closing piece starts.
    generator_->Generate(0, 0, -4);
    // Looked up by its path in the scene, which works because a window with a collider is placed
    // as an object and not as an instance.
    const engine::Transform& window = *engine::GameObject::Find("WallGenerator/Window")->GetTransform().Find("Opening");
    EXPECT_FALSE(window.GetGameObject().GetComponent<engine::BoxCollider>()->Enabled());
    // The order within a step matters for the indices below: first the full piece before the
    // window, then the part under it, then the part over it.
    const std::vector<Piece> pieces = Pieces();
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_FLOAT_EQ(pieces[1].w, 2) << "the wall below is as wide as the opening";
    EXPECT_FLOAT_EQ(pieces[2].y, -1 + 3 + 1.5f) << "the wall above starts at the opening's top";
    EXPECT_FLOAT_EQ(pieces.back().x, -10 + 4 * (1 + 2)) << "four steps of wall and window reach past x = 0";
}

TEST_F(WallGeneratorTest, ALookWithoutWindowsGetsOnePlainWallAndOneWithoutAWallNone) {
    // The fixture has set no windows for this look, which is a valid state and logs nothing. The
    // single piece runs from -10 to 50, and from the lowest floor at -3 up to 6 + 5 = 11, hence 60
    // wide and 14 high.
    generator_->Generate(40, -3, 6);
    std::vector<Piece> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0].x, -10);
    EXPECT_FLOAT_EQ(pieces[0].y, -3);
    EXPECT_FLOAT_EQ(pieces[0].w, 60);
    EXPECT_FLOAT_EQ(pieces[0].h, 14) << "up to 5 above the highest floor";

    generator_->Clear();
    Step();
    // With no wall template for the look, Generate places no wall piece and again reports no
    // error.
    generator_->walls.Clear();
    generator_->Generate(40, -3, 6);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(WallGeneratorTest, StoreysThatCannotAdvanceOrHaveNoWindowEndAndLogOnce) {
    // No width before the windows and windows of no width: each storey would never end.
    Windows(1, 0);
    // A step of 0 + 0 would leave x at -10 for good. The generator has to notice this, give up the
    // storey and say so once for the whole wall, not once per storey.
    generator_->spacesBetwenWindows = {0, 0};
    generator_->Generate(40, -3, 6);
    EXPECT_EQ(errors.size(), 1u) << "one message for the three storeys";
    for (const Piece& p : Pieces()) EXPECT_GT(p.w, 0) << "no piece of width 0";

    // An empty window list: plain storeys, one message.
    errors.clear();
    generator_->Clear();
    Step();
    // A list that exists but is empty differs from no list at all: the storeys are still built,
    // and the fault is logged. Steps of 5 from -10 reach 40 exactly, where the last piece starts.
    generator_->windows.Set(WorldId::World_0, std::make_shared<ObjectList>());
    generator_->spacesBetwenWindows = {5, 5};
    generator_->Generate(40, 0, 0);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Named("Window").empty());
    EXPECT_NEAR(Pieces().back().x, 40, 1e-4) << "the storey still reaches the range in wall pieces";
}

TEST_F(WallGeneratorTest, FloorsMergeIntoIntervalsAlongTheWall) {
    struct FloorAt {
        float x, y, length;
        bool meets = true;
    };
    struct Case {
        const char* what;
        std::vector<FloorAt> floors;
        std::vector<WallGenerator::Interval> intervals;
    };
    // Floors join when they touch and their heights are nearly the same: 0.04 is still one floor,
    // at the height of the first, and 0.1 is not. Where a floor at another height overlaps, the
    // earlier interval keeps its length: the one from 8 to 12 begins at 9, where the first ends.
    const std::vector<Case> cases{
        {"none", {}, {}},
        {"two touching at one height", {{0, 0, 5}, {5, 0, 4}}, {{{0, 9}, 0}}},
        {"a third 0.04 higher joins", {{0, 0, 5}, {5, 0, 4}, {9, 0.04f, 3}}, {{{0, 12}, 0}}},
        {"one 0.1 higher starts where the first ends", {{0, 0, 5}, {5, 0, 4}, {8, 0.1f, 4}}, {{{0, 9}, 0}, {{9, 12}, 0.1f}}},
        {"a gap starts a new one", {{0, 0, 5}, {7, 0, 3}}, {{{0, 5}, 0}, {{7, 10}, 0}}},
        {"off the wall is skipped", {{0, 0, 5}, {5, 0, 4, false}, {9, 0, 2}}, {{{0, 5}, 0}, {{9, 11}, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<engine::GameObject*> made;
        for (const FloorAt& f : c.floors) {
            engine::GameObject& floor = engine::GameObject::Create("Floor");
            floor.AddComponent<Floor>();
            // The box is 8 deep around the floor's z. At 0 it spans -4 to 4 and so meets the wall
            // at z = 3; at -6 it spans -10 to -2 and falls short of it.
            floor.GetTransform().SetPosition({f.x, f.y, f.meets ? 0.0f : -6.0f});
            floor.GetTransform().SetLocalScale({f.length, 1, 8});
            // Lowered by its own height of 1, the box has its top at the floor's y, so the
            // expected interval heights are simply the y values of the cases. Its width of 1 is
            // stretched by the floor's scale to the length given.
            engine::Instantiate(Make(BoxJson("Box", 1, 1)), &floor.GetTransform())->GetTransform().SetLocalPosition({0, -1, 0});
            made.push_back(&floor);
        }
        const std::vector<WallGenerator::Interval> got = generator_->GetFloorsIntervals();
        // Asserted and not merely expected, because the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(got.size(), c.intervals.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].bounds.x, c.intervals[i].bounds.x, 1e-4) << c.what;
            EXPECT_NEAR(got[i].bounds.y, c.intervals[i].bounds.y, 1e-4) << c.what;
            EXPECT_NEAR(got[i].height, c.intervals[i].height, 1e-4) << c.what;
        }
        // Destroyed at once because no step runs between the cases: a floor that lingered would be
        // merged into the next case's intervals.
        for (engine::GameObject* floor : made) engine::DestroyImmediate(floor);
    }
}

TEST_F(WallGeneratorTest, DecorStandsMidFloorWithFencesBesideItByFloorLength) {
    auto back = std::make_shared<BackgroundObjects>();
    back->bigBackgroundDecors = {Make(BoxJson("Big", 3, 2))};
    back->backgroundDecors = {Make(BoxJson("Normal", 3, 2))};
    back->smallBackgroundDecors = {Make(BoxJson("Small", 1, 1))};
    back->fences = {Make(BoxJson("Fence", 2, 1))};
    back->fenceSize = 2;
    // With the wall pieces taken away, this also shows that decor is placed without any wall
    // behind it.
    generator_->walls.Clear();
    generator_->backs.Set(WorldId::World_0, back);
    struct Case {
        float length;
        const char* decor;
        std::vector<float> fences;  // x of each, left ones first
        float decorX;
    };
    // A decor is centred by its width: on 9 the big one, 3 wide, stands at (9 - 3) / 2 = 3. The 3
    // units left on either side hold one fence of 2 each, at 3 - 2 = 1 and at 3 + 3 = 6. On 6.5
    // there are 1.75 units beside the decor and on 3 there is 1, too little for a fence. A floor
    // of 1.9 gets nothing.
    for (const Case& c : {Case{9, "Big", {1, 6}, 3}, Case{6.5f, "Normal", {}, 1.75f}, Case{3, "Small", {}, 1},
                          Case{1.9f, nullptr, {}, 0}}) {
        engine::GameObject& floor = engine::GameObject::Create("Floor");
        floor.AddComponent<Floor>();
        floor.GetTransform().SetLocalScale({c.length, 1, 8});
        engine::Instantiate(Make(BoxJson("Box", 1, 1)), &floor.GetTransform())->GetTransform().SetLocalPosition({0, -1, 0});
        generator_->Generate(c.length, 0, 0);
        for (const char* name : {"Big", "Normal", "Small"}) {
            const std::vector<engine::Vector3> at = Named(name);
            if (c.decor && std::string(name) == c.decor) {
                ASSERT_EQ(at.size(), 1u) << c.length;
                EXPECT_NEAR(at[0].x, c.decorX, 1e-4) << c.length;
                // The wall plane is at z = 3, and the decor stands 0.4 in front of it.
                EXPECT_FLOAT_EQ(at[0].z, 3 - 0.4f);
            } else {
                EXPECT_TRUE(at.empty()) << name << " on " << c.length;
            }
        }
        std::vector<float> fences;
        for (const engine::Vector3& p : Named("Fence")) fences.push_back(p.x);
        // Sorted so that the comparison depends on where the fences stand and not on the order in
        // which they were placed.
        std::sort(fences.begin(), fences.end());
        EXPECT_EQ(fences, c.fences) << c.length;
        generator_->Clear();
        // The floor must be gone before the next Generate, which would otherwise find two of them.
        // The step after it completes the Clear above.
        engine::DestroyImmediate(&floor);
        Step();
    }
}

TEST_F(WallGeneratorTest, TheWallReachesAsFarAsTheCameraSeesInAPortraitOrALandscapeWindow) {
    // Looking straight at the wall plane three units ahead: it sees +-3 tan(half the view's width).
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    // The field of view is vertical: half of it is 30 degrees, which at distance 3 gives half the
    // visible height, and the aspect turns that into half the width.
    const float halfWidth = 3 * std::tan(glm::radians(30.0f)) * camera.Aspect();
    // Asks for the greatest x the camera sees on the plane z = 3, within a stretch given by its x
    // and y bounds. The result is empty when no part of that stretch is in view.
    const std::optional<float> ahead = WallGenerator::SeenReach(camera, 3, -100, 100, -50, 50);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_NEAR(*ahead, halfWidth, 1e-3);
    EXPECT_FALSE(WallGenerator::SeenReach(camera, -3, -100, 100, -50, 50)) << "a plane behind the camera is not seen";
    EXPECT_FALSE(WallGenerator::SeenReach(camera, 3, 50, 100, -50, 50)) << "nor a stretch beside the view";

    // The game's camera: behind and left of the hero, looking down the path.
    Windows(1, 1);
    generator_->spacesBetwenWindows = {2, 2};
    eye.GetTransform().SetPosition({-5, 3.5f, -5});
    eye.GetTransform().SetEulerAngles({12, 50, 0});
    camera.fieldOfView = 70;
    struct Case {
        int width, height;
        bool whole;  // the window sees the wall to the level's end
    } cases[] = {{1080, 1920, false}, {1920, 1080, true}, {2400, 1000, true}};
    for (const Case& c : cases) {
        // Set before Generate, since the window's shape decides how wide the camera sees and with
        // it how much of the wall is built.
        engine::Screen::SetResolution(c.width, c.height);
        generator_->Clear();
        Step();
        generator_->Generate(200, 0, 8);  // three storeys, from x = -10 to 210
        // The stretch asked about goes to 220, past the wall's end at 210. That is why the view's
        // reach is cut to 210 below before it is compared with what was built.
        const std::optional<float> seen = WallGenerator::SeenReach(camera, generator_->zOffset, -10, 220, 0, 13);
        ASSERT_TRUE(seen.has_value()) << c.width;
        // Taken as the furthest right edge among the pieces on the storey's bottom, so full pieces
        // and the parts under windows both count. It starts far left of the wall at -100, so a
        // storey without pieces fails the check.
        float last = -100;  // where the wall reaches on its lowest storey
        for (const Piece& p : Pieces())
            if (p.y == -1) last = std::max(last, p.x + p.w);
        EXPECT_GE(last, std::min(*seen, 210.0f)) << c.width << "x" << c.height << ": every part in view is built";
        if (c.whole) {
            EXPECT_NEAR(last, 210, 1e-3) << c.width << "x" << c.height;
        } else {
            EXPECT_LT(last, 60) << "a portrait window sees only the near wall: the rest waits";
        }
    }
    // The resolution is shared by the whole program, so it is put back for the tests that run
    // after this one.
    engine::Screen::Reset();
}

}  // namespace

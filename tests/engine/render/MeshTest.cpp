// Built-in shapes and mesh assets.
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

TEST(MeshTest, BuiltInShapesHaveTheirSizes) {
    // Extents are half sizes: the capsule is 2 high, and the plane is 10 by 10 with no thickness
    // along y.
    const struct {
        const char* name;
        Vector3 extents;
    } cases[] = {{"Cube", {0.5f, 0.5f, 0.5f}}, {"Sphere", {0.5f, 0.5f, 0.5f}}, {"Capsule", {0.5f, 1, 0.5f}},
                 {"Cylinder", {0.5f, 1, 0.5f}}, {"Plane", {5, 0, 5}},         {"Quad", {0.5f, 0.5f, 0}}};
    for (const auto& c : cases) {
        const auto shape = Mesh::PrimitiveNamed(c.name);
        ASSERT_TRUE(shape) << c.name;
        const Mesh& m = Mesh::Builtin(*shape);
        EXPECT_EQ(m.indices.size() % 3, 0u) << c.name;
        // Stops at the first bad index, which would read past the vertices when drawn.
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << c.name;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.GetBounds().extents[k], c.extents[k], 1e-4f) << c.name << " axis " << k;
        // Extents alone would not reveal a shape of the right size built away from the origin.
        EXPECT_NEAR(glm::length(m.GetBounds().center), 0, 1e-4f) << c.name;
    }
    // Shape names are matched with their letter case.
    EXPECT_FALSE(Mesh::PrimitiveNamed("cube"));
}

TEST(MeshTest, AnObjAssetIsSplitIntoTrianglesAndABrokenOneIsRefused) {
    Engine engine(Engine::Settings{SLOWMO_TEST_DATA_DIR "/render"});
    auto ramp = Resources::Load<Mesh>("Meshes/Ramp");
    ASSERT_TRUE(ramp);
    // The faces split into 2, 2 and 1 triangles, so 5 * 3 = 15 indices.
    EXPECT_EQ(ramp->indices.size(), 3u * (2 + 2 + 1));
    EXPECT_EQ(ramp->GetBounds().Max(), Vector3(2, 1, 2));
    EXPECT_EQ(ramp->vertices[0].normal, Vector3(0, -1, 0));

    GameObject& o = GameObject::Create("Ramp");
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = "Meshes/Ramp";
    // The same address means that the renderer found the asset already loaded instead of making a
    // second copy.
    EXPECT_EQ(r.GetMesh(), ramp.get());

    LogCapture log;
    EXPECT_FALSE(Resources::Load<Mesh>("Meshes/Torn"));
    // The error has to give the line of the file at which reading failed.
    EXPECT_TRUE(log.Contains("line 3", LogLevel::Error)) << log.Text();
}

// A renderer keeps the mesh it resolved while its name stays; each rename, to a name of the same
// length too, one of a whole word of letters or one that differs only past the first eight, is seen.
TEST(MeshTest, ARendererFollowsEveryRenameOfItsMesh) {
    Engine engine(Engine::Settings{SLOWMO_TEST_DATA_DIR "/render"});
    auto ramp = Resources::Load<Mesh>("Meshes/Ramp");
    ASSERT_TRUE(ramp);
    // Comparing addresses works because Builtin returns the same mesh for a shape each time.
    const auto builtin = [](Mesh::Primitive p) { return &Mesh::Builtin(p); };
    // The order matters, as each step is a rename from the one before. Cube to Quad keeps the
    // length; Cylinder is eight letters; Meshes/Ramp to Meshes/Rams keeps both the length and the
    // first eight characters and differs only in the last. The final Cube shows that a renderer
    // recovers after a missing mesh.
    const struct {
        const char* name;
        const Mesh* mesh;
    } steps[] = {{"Cube", builtin(Mesh::Primitive::Cube)},         {"Quad", builtin(Mesh::Primitive::Quad)},
                 {"Cylinder", builtin(Mesh::Primitive::Cylinder)}, {"Meshes/Ramp", ramp.get()},
                 {"Meshes/Rams", nullptr},                          {"Cube", builtin(Mesh::Primitive::Cube)}};
    GameObject& o = GameObject::Create("Renamed");
    auto& r = o.AddComponent<MeshRenderer>();
    LogCapture log;  // the missing mesh's warning
    for (const auto& step : steps) {
        r.mesh = step.name;
        EXPECT_EQ(r.GetMesh(), step.mesh) << step.name;
        // The second call can be answered from what the renderer kept, and that must hold for a
        // missing mesh too.
        EXPECT_EQ(r.GetMesh(), step.mesh) << step.name << ", asked again";
    }
}

}  // namespace
}  // namespace engine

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
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << c.name;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.GetBounds().extents[k], c.extents[k], 1e-4f) << c.name << " axis " << k;
        EXPECT_NEAR(glm::length(m.GetBounds().center), 0, 1e-4f) << c.name;
    }
    EXPECT_FALSE(Mesh::PrimitiveNamed("cube"));
}

TEST(MeshTest, AnObjAssetIsSplitIntoTrianglesAndABrokenOneIsRefused) {
    Engine engine(Engine::Settings{SLOWMO_TEST_DATA_DIR "/render"});
    auto ramp = Resources::Load<Mesh>("Meshes/Ramp");
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->indices.size(), 3u * (2 + 2 + 1));
    EXPECT_EQ(ramp->GetBounds().Max(), Vector3(2, 1, 2));
    EXPECT_EQ(ramp->vertices[0].normal, Vector3(0, -1, 0));

    GameObject& o = GameObject::Create("Ramp");
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = "Meshes/Ramp";
    EXPECT_EQ(r.GetMesh(), ramp.get());

    LogCapture log;
    EXPECT_FALSE(Resources::Load<Mesh>("Meshes/Torn"));
    EXPECT_TRUE(log.Contains("line 3", LogLevel::Error)) << log.Text();
}

}  // namespace
}  // namespace engine

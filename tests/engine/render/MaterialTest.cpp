// Materials from files, property blocks and instances, and the fallbacks for missing assets.
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    // Asset names such as Materials/Glass are resolved under this folder, and each test gets a
    // fresh engine.
    MaterialTest() : engine(Engine::Settings{SLOWMO_TEST_DATA_DIR "/render"}) {}
    Engine engine;
};

TEST_F(MaterialTest, AFileGivesItsShaderAndProperties) {
    auto glass = Resources::Load<Material>("Materials/Glass");
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass->shader, Material::Shader::Unlit);
    EXPECT_FALSE(glass->fog);
    EXPECT_EQ(glass->GetColorProperty(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_FLOAT_EQ(glass->GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(glass->GetTexture("_MainTex"), "Sprites/Frost");
    // The second argument is what comes back when the material has no such property.
    EXPECT_FLOAT_EQ(glass->GetFloat("_Missing", 7), 7);

    LogCapture log;
    // A material that cannot be loaded gives null, and the error names its path so the file can be
    // found.
    EXPECT_FALSE(Resources::Load<Material>("Materials/Shiny"));
    EXPECT_TRUE(log.Contains("Materials/Shiny", LogLevel::Error));
}

TEST_F(MaterialTest, BlocksAndInstancesLeaveTheSharedMaterialAlone) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    auto& ra = a.AddComponent<MeshRenderer>();
    auto& rb = b.AddComponent<MeshRenderer>();
    ra.material = rb.material = "Materials/Glass";
    // The rest of the test depends on this: if each renderer held its own copy, leaving the other
    // one alone would prove nothing.
    ASSERT_EQ(ra.SharedMaterial(), rb.SharedMaterial());

    MaterialPropertyBlock block;
    block.SetColor("_Color", {1, 0, 0, 1});
    // The block is laid over the material when Resolved is called and belongs to this renderer
    // only; the shared material is not written.
    ra.SetPropertyBlock(block);
    EXPECT_EQ(ra.Resolved().GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(ra.Resolved().GetFloat("_Cutoff"), 0.25f);  // not in the block: the material's
    EXPECT_EQ(rb.Resolved().GetColor("_Color"), Color(0.2f, 0.4f, 0.6f, 0.5f));

    // GetMaterial gives rb an instance of its own, which SharedMaterial returns from then on, so
    // the colour is written to the copy while ra keeps the original.
    rb.GetMaterial().SetColorProperty({0, 1, 0, 1});
    EXPECT_NE(rb.SharedMaterial(), ra.SharedMaterial());
    EXPECT_EQ(ra.SharedMaterial()->GetColorProperty(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    // Addresses are compared: a new instance on each call would lose the changes made to the one
    // before.
    EXPECT_EQ(&rb.GetMaterial(), &rb.GetMaterial());  // one instance, made once
}

TEST_F(MaterialTest, MissingAssetsFallBackWithOneWarningEach) {
    LogCapture log;
    EXPECT_EQ(Texture::LoadOrFallback("Sprites/Nowhere"), Texture::Magenta());
    // Asked a second time on purpose; the repeat must not add to the warnings counted below.
    EXPECT_EQ(Texture::LoadOrFallback("Sprites/Nowhere"), Texture::Magenta());
    GameObject& o = GameObject::Create("O");
    auto& r = o.AddComponent<MeshRenderer>();
    r.material = "Materials/Nowhere";
    // The fallback depends on the kind of asset: a material gets the default one, a texture the
    // magenta one, and a mesh none at all.
    EXPECT_EQ(r.SharedMaterial(), Material::Default());
    r.mesh = "Teapot";
    EXPECT_EQ(r.GetMesh(), nullptr);
    // Errors are subtracted so that warnings alone are counted. Four lookups give three of them,
    // for the texture, the material and the mesh.
    EXPECT_EQ(log.Count(LogLevel::Warning) - log.Count(LogLevel::Error), 3) << log.Text();
    EXPECT_TRUE(log.Contains("Sprites/Nowhere"));
    EXPECT_TRUE(log.Contains("Materials/Nowhere"));
    EXPECT_TRUE(log.Contains("Teapot"));
}

}  // namespace
}  // namespace engine

// A gun's model inside a screen: centred and fitted to its box, on the UI layer, drawn through a
// UIModel, wearing the asked skin; a model without a mesh builds nothing, and one whose meshes have
// no size keeps scale 1 with one error.
#include <gtest/gtest.h>

#include <string>

#include "combat/core/Gun.h"
#include "combat/guns/GunVisual.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModel.h"
#include "game/Game.h"

namespace {

// Writes weapon records in memory, hands each with a new holder to GunVisual::AddToUI, and reads
// back the holder's scale, the model's local position and its renderers. The records name models
// in the test data folder the engine is opened on, so the expected numbers depend on the sizes of
// those assets as much as on the arguments. The holders are children of one box, so a component
// put on the box affects the calls made after it. Failures are told apart by the returned pointer,
// the holder's child count and the captured log.
class GunVisualTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterRenderComponents();
        game::RegisterComponents();
    }
    // One string serves as the weapon's name and as the resource to load, so a case chooses its
    // asset by that string alone.
    static WeaponsData::WeaponData Record(const char* model, WeaponType type = WeaponType::Pistol, const char* skins = "") {
        WeaponsData::WeaponData data;
        data.name = model;
        data.type = type;
        data.category = WeaponCategory::Pistols;
        data.resourceRightName = model;
        data.skinPath = skins;
        return data;
    }
    engine::Transform& Holder() {
        return engine::GameObject::CreateWith<engine::RectTransform>("Holder", &box_.GetTransform()).GetTransform();
    }
    // Declared before box_ because members are built in order of declaration: the engine is there
    // when the box is created.
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_TEST_DATA_DIR "/guns"}};
    engine::GameObject& box_ = engine::GameObject::CreateWith<engine::RectTransform>("Box");
};

TEST_F(GunVisualTest, TheModelsLooksAreCentredAndFittedOnTheUILayer) {
    for (WeaponType type : {WeaponType::Pistol, WeaponType::Base_shuriken}) {
        engine::Transform& holder = Holder();
        engine::GameObject* made = GunVisual::AddToUI(Record("plain", type), holder, 0, 0.175f, 0.125f, 500);
        ASSERT_TRUE(made);
        // A 0.4 x 0.1 body centred at x 0.1: min(0.175 / 0.2, 0.125 / 0.05) x 500.
        EXPECT_NEAR(holder.LocalScale().x, 437.5f, 0.01f);
        // The width decides here: 0.175 / 0.2 = 0.875 gives 437.5, while the height alone would
        // have allowed 2.5 x 500 = 1250. One factor for the axes keeps the model's proportions.
        EXPECT_EQ(holder.LocalScale().x, holder.LocalScale().z);
        // Centring takes the body's offset of 0.1 away again, hence -0.1 for the pistol. The
        // shuriken type expects the opposite sign for the same asset, so the shift depends on the
        // weapon type.
        EXPECT_NEAR(made->GetTransform().LocalPosition().x, type == WeaponType::Base_shuriken ? 0.1f : -0.1f, 1e-5f);
        EXPECT_EQ(made->GetComponent<Gun>(), nullptr) << "no gun behaviour on the copy";
        EXPECT_EQ(made->GetComponentInChildren<engine::ParticleSystem>(true), nullptr);
        EXPECT_EQ(made->GetComponentsInChildren<engine::MeshRenderer>().size(), 1u);
        EXPECT_EQ(made->GetTransform().GetChild(0)->GetGameObject().Layer(), engine::Layers::NameToLayer("UI"));
        EXPECT_NE(holder.GetGameObject().GetComponent<engine::UIModel>(), nullptr) << "the canvas draws it";
    }
    // A holder below a view already has one: no second view.
    box_.AddComponent<engine::UIModel>();
    engine::Transform& inner = Holder();
    ASSERT_TRUE(GunVisual::AddToUI(Record("plain"), inner, 0, 0.175f, 0.125f, 500));
    EXPECT_EQ(inner.GetGameObject().GetComponent<engine::UIModel>(), nullptr);
}

TEST_F(GunVisualTest, AModelWithoutSizeKeepsScaleOneAndOneWithoutMeshesBuildsNothing) {
    engine::Transform& holder = Holder();
    // Starts away from 1 so that the check below proves the scale was written and not just left
    // alone.
    holder.SetLocalScale({3, 3, 3});
    {
        engine::LogCapture log;
        EXPECT_TRUE(GunVisual::AddToUI(Record("nomesh"), holder, 0, 0.175f, 0.125f, 500));
        EXPECT_EQ(holder.LocalScale(), engine::Vector3(1, 1, 1));
        const std::string text = log.Text();
        // The second search starts one character after the first hit, so finding nothing there
        // means the message was logged once.
        const std::size_t first = text.find("no size");
        ASSERT_NE(first, std::string::npos) << text;
        EXPECT_EQ(text.find("no size", first + 1), std::string::npos) << "one error: " << text;
        EXPECT_TRUE(log.Contains("no size", engine::LogLevel::Error));
    }
    engine::Transform& other = Holder();
    // A null result must also leave the holder without children, so a caller need not tidy up
    // after a failure.
    EXPECT_EQ(GunVisual::AddToUI(Record("bare"), other, 0, 0.175f, 0.125f, 500), nullptr);
    EXPECT_EQ(GunVisual::Extract(Record("bare")), nullptr);
    EXPECT_EQ(other.ChildCount(), 0);
    EXPECT_EQ(GunVisual::AddToUI(Record("nosuchmodel"), other, 0, 0.175f, 0.125f, 500), nullptr);
    EXPECT_EQ(other.ChildCount(), 0);
}

TEST_F(GunVisualTest, ASkinAboveZeroIsTakenModuloTheSet) {
    const struct {
        int skinId;
        const char* mesh;
        const char* texture;
    } cases[] = {
        {0, "Cube", ""},                // the model's own look
        {5, "Sphere", "Sprites/Skin1"},  // 5 mod 4
        {2, "Cube", "Sprites/Skin2"},
        {-3, "Cube", ""},               // not above 0
    };
    for (const auto& c : cases) {
        // A holder of its own for each case keeps an earlier model out of the next one. Skin 5 of
        // four becomes 1, which changes mesh and texture; skin 2 changes the texture alone. In C++
        // -3 % 4 is -3, so the test for "above 0" has to come before the modulo.
        engine::GameObject* made = GunVisual::AddToUI(Record("plain", WeaponType::Pistol, "four"), Holder(), c.skinId,
                                                      0.175f, 0.125f, 500);
        ASSERT_TRUE(made);
        auto* look = made->GetComponentInChildren<engine::MeshRenderer>();
        EXPECT_EQ(look->mesh, c.mesh) << c.skinId;
        EXPECT_EQ(look->GetMaterial().GetTexture("_MainTex"), c.texture) << c.skinId;
    }
}

}  // namespace

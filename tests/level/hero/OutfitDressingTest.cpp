// The shipped hero and a bare preview character dressed in outfits from the shipped catalogue: the
// body's colour, the attachments on their bones and the caller's layer, and the change of outfit.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "foundation/GameResources.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Var.h"
#include "game/Game.h"
#include "level/hero/AddonManager.h"
#include "level/hero/OutfitDressing.h"
#include "level/hero/Player.h"

namespace {

using engine::GameObject;
using O = Unlocks::Outfit;

// Dresses the shipped hero and hand-built preview objects in catalogue outfits and reads the
// result back from the scene. SetUp registers the component types before it instantiates the
// GameResources template, whose catalogue supplies both the outfits and the expected colours.
// Hero() spawns the player in a given outfit, while HungOn() and Body() report the attachments on
// a bone and the body's material colour. The chosen outfit is kept in Var, outside the engine each
// test owns, so TearDown puts it back to 0.
class OutfitDressingTest : public testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAnimComponents();
        engine::RegisterRenderComponents();
        game::RegisterComponents();
        engine::Physics::LoadSettings();
        engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
    }
    void TearDown() override { Var::SetCharacterVariant(0); }

    // The hero of the shipped template, wearing `outfit` from his first frame.
    Player& Hero(O outfit) {
        // The variant has to be stored before the template is instantiated, because the hero picks
        // his outfit from it by the end of the frame stepped below.
        Var::SetCharacterVariant(int(outfit));
        GameObject* made = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/Player"));
        EXPECT_TRUE(made);
        engine_.Step(0.02f);
        return *made->GetComponent<Player>();
    }
    // The names of the attachments hung on the bone `bone` of `model`, on `layer`.
    static std::string HungOn(GameObject& model, const char* bone, const char* layer) {
        std::string names;
        const engine::Transform* b = TransformExtensions::FindDeepChild(model.GetTransform(), bone);
        if (!b) return "(no bone)";
        // Counts an attachment if it is alive, hangs directly on the bone and has the right layer.
        // Names are joined in creation order with commas, so an empty string means nothing
        // suitable hangs there, while a bone that does not exist gives "(no bone)".
        for (const engine::Ref<GameObject>& ref : model.GetComponent<AddonManager>()->Created())
            if (const GameObject* addon = ref.Get(); addon && !addon->IsDestroying() && addon->GetTransform().Parent() == b &&
                addon->Layer() == engine::Layers::NameToLayer(layer))
                names += (names.empty() ? "" : ",") + addon->Name();
        return names;
    }
    // Needs a "Cube" somewhere below the model with a skinned mesh on or under it, which is why
    // the faceless character further down is not passed in.
    static engine::Color Body(GameObject& model) {
        engine::Transform* cube = TransformExtensions::FindDeepChild(model.GetTransform(), "Cube");
        return cube->GetGameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true)->GetMaterial().GetColor("_Color", {});
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
};

TEST_F(OutfitDressingTest, TheHeroWearsHisOutfitsAttachmentsAndTheNextOutfitReplacesThem) {
    Player& hero = Hero(O::Bundle_Christmas);
    GameObject& body = hero.GetGameObject();
    ASSERT_TRUE(body.GetComponent<AddonManager>()) << "the template carries the add-on manager";
    EXPECT_EQ(HungOn(body, "Head", "Player"), "hat");
    EXPECT_EQ(HungOn(body, "Spine_2", "Player"), "cape");
    ASSERT_TRUE(hero.GetFootsteps());
    EXPECT_EQ(hero.GetFootsteps()->Path(), "Prefabs/Addons/footsteps_snow");
    // Expected colours come from the same catalogue the hero is dressed from, so the test holds no
    // colour values that would need to follow a change of the data.
    const GameResources* catalogue = GameResources::Instance();
    EXPECT_EQ(Body(body), catalogue->GetOutfit(O::Bundle_Christmas)->mat);

    // ChangeVariation() moves on by one variant, so the one just before CatHead is stored to make
    // the change land on CatHead.
    Var::SetCharacterVariant(int(O::CatHead) - 1);
    hero.ChangeVariation();
    EXPECT_EQ(Var::GetCharacterVariant(), int(O::CatHead));
    engine_.Step(0.02f);
    EXPECT_EQ(HungOn(body, "Head", "Player"), "ears") << "the hat is gone, the ears are on";
    EXPECT_EQ(HungOn(body, "Spine_2", "Player"), "");
    EXPECT_EQ(hero.GetFootsteps()->Path(), "Prefabs/Effects/FootstepDust") << "an outfit without footprints leaves the hero's own";
    EXPECT_EQ(Body(body), catalogue->GetOutfit(O::CatHead)->mat);
}

TEST_F(OutfitDressingTest, APreviewCharacterIsDressedOnItsOwnLayerAndGetsAnAddonManager) {
    // Starts without an AddonManager, so the one found afterwards was added by Dress(). The
    // skinned mesh sits on a child of "Cube" to show that the search goes below the cube.
    GameObject& preview = GameObject::Create("Preview");
    GameObject& cube = GameObject::Create("Cube", &preview.GetTransform());
    GameObject::Create("Mesh", &cube.GetTransform()).AddComponent<engine::SkinnedMeshRenderer>();
    GameObject::Create("Head", &preview.GetTransform());
    engine::SkinnedMeshRenderer* dressed = OutfitDressing::Dress(preview, O::Mario, "UI");
    ASSERT_TRUE(dressed);
    EXPECT_EQ(dressed->GetGameObject().Name(), "Mesh") << "the first skinned mesh below \"Cube\"";
    ASSERT_TRUE(preview.GetComponent<AddonManager>());
    EXPECT_EQ(HungOn(preview, "Head", "UI"), "hat");
    EXPECT_EQ(Body(preview), GameResources::Instance()->GetOutfit(O::Mario)->mat);

    engine::LogCapture log;
    // Has a bone but no "Cube". The null result therefore reports the missing mesh and does not
    // mean that nothing was dressed.
    GameObject& faceless = GameObject::Create("Faceless");
    GameObject::Create("Head", &faceless.GetTransform());
    EXPECT_EQ(OutfitDressing::Dress(faceless, O::CatHead, "UI"), nullptr);
    EXPECT_TRUE(log.Contains("has no skinned mesh", engine::LogLevel::Warning)) << log.Text();
    EXPECT_EQ(HungOn(faceless, "Head", "UI"), "ears") << "the attachments are dressed all the same";
}

}  // namespace

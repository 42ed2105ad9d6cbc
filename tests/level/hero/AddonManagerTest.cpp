// A character dressed in its outfit's attachments from the shipped add-on sets: hung on the named
// bone on the caller's layer, replaced on a change of outfit, and the footsteps' fallback.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "foundation/GameResources.h"
#include "level/hero/AddonManager.h"

namespace {

using O = Unlocks::Outfit;

// Builds a three-object skeleton by hand, dresses it through AddonManager and reads back what was
// attached. SetUp creates GameResources first, since the outfit sets are looked up there, and then
// the model with its manager. The tests call UpdateAddons or CreateAddons and compare Created(),
// Current() and GetFootsteps() with what the outfit should give. Step() runs one engine frame,
// which is needed wherever a test expects something destroyed to be gone.
class AddonManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { engine::RegisterRenderComponents(); }  // the attachments' meshes
    void SetUp() override {
        engine::Physics::LoadSettings();  // the layer names
        engine::GameObject::Create("GameResources").AddComponent<GameResources>();
        model_ = &engine::GameObject::Create("Character");
        // "Head" sits two levels below the manager's object, so finding it takes a search deeper
        // than the direct children.
        engine::GameObject& spine = engine::GameObject::Create("Spine_2", &model_->GetTransform());
        head_ = &engine::GameObject::Create("Head", &spine.GetTransform());
        addons_ = &model_->AddComponent<AddonManager>();
        // The fallback can be any template that loads, as the tests compare the handle and spawn
        // nothing from it.
        addons_->defaultFootsteps = engine::Resources::Load<engine::Template>("Prefabs/Addons/ears");
    }
    void Step() { engine_.Step(1.0f / 60); }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    engine::GameObject* model_ = nullptr;
    engine::GameObject* head_ = nullptr;
    AddonManager* addons_ = nullptr;
};

TEST_F(AddonManagerTest, AttachmentsHangOnTheirBoneAndFollowTheOutfit) {
    addons_->UpdateAddons(O::Mario, "Player");
    ASSERT_EQ(addons_->Created().size(), 1u);
    engine::GameObject* hat = addons_->Created()[0].Get();
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->GetTransform().Parent(), &head_->GetTransform());
    EXPECT_EQ(hat->Layer(), engine::Layers::NameToLayer("Player"));
    EXPECT_EQ(addons_->GetFootsteps(), addons_->defaultFootsteps) << "the set names no footsteps";

    // Taken before the update refills Created(). The Ref turns false once its object is destroyed,
    // whereas the raw pointer could no longer be tested.
    engine::Ref<engine::GameObject> old(hat);
    addons_->UpdateAddons(O::CatHead, "Player");
    Step();
    EXPECT_FALSE(old) << "the earlier outfit's attachments are destroyed";
    EXPECT_EQ(addons_->Created().size(), 1u);

    addons_->UpdateAddons(O::Default, "Player");
    Step();
    EXPECT_TRUE(addons_->Created().empty());
    EXPECT_EQ(addons_->Current(), nullptr) << "an outfit without a set";
    EXPECT_EQ(addons_->GetFootsteps(), addons_->defaultFootsteps);
}

TEST_F(AddonManagerTest, AMissingBoneIsLoggedAndTheAttachmentHasNoParent) {
    // The frame has to pass before dressing, or the bone would still be found.
    engine::Destroy(head_);
    Step();
    engine::LogCapture log;
    addons_->CreateAddons(O::Mario, "Default");
    ASSERT_EQ(addons_->Created().size(), 1u);
    EXPECT_EQ(addons_->Created()[0]->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(log.Contains("has no bone 'Head'", engine::LogLevel::Warning)) << log.Text();
}

}  // namespace

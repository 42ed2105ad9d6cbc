// The gantries of the sweep windows, in the shipped patterns: their decks and posts are solid for
// what falls on them (a dropped gun lies on the deck, not on the floor below it), and no bullet,
// the hero's or an enemy's, meets them.
#include <string>

#include "HazardFixture.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Vector3;

constexpr float kDeck = 1.8f;  // the deck's top, where its figure stands

class GantryTest : public HazardFixture {};

TEST_F(GantryTest, DecksHoldWhatFallsOnThemAndStopNoBullet) {
    // The gantries of the timed windows and of the hostage window, one pattern of each.
    for (const std::string name : {"p_5_5", "p_6_4"}) {
        SCOPED_TRACE(name);
        const auto made = engine::Resources::Load<engine::Template>("Prefabs/Patterns/Default/random/" + name);
        ASSERT_TRUE(made);
        engine::GameObject* pattern = engine::Instantiate(made.get());
        ASSERT_TRUE(pattern);
        Step();
        int gantries = 0, parts = 0;
        std::vector<engine::Ref<engine::Rigidbody>> dropped;
        for (engine::Collider* collider : pattern->GetComponentsInChildren<engine::Collider>(true)) {
            engine::GameObject& part = collider->GetGameObject();
            const engine::Transform* gantry = part.GetTransform().Parent();
            if (!gantry || !gantry->GetGameObject().Name().starts_with("Ledge")) continue;
            ++parts;
            for (const char* bullets : {"PlayerProjectile", "Projectile"})
                EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(engine::Layers::NameToLayer(bullets), part.Layer()))
                    << part.Name() << " stops " << bullets;
            if (part.Name() != "Deck") continue;
            ++gantries;
            // A gun dropped from 1 m above the middle of the deck.
            engine::GameObject& gun = engine::GameObject::Create("DroppedGun");
            gun.GetTransform().SetPosition(part.GetTransform().Position() + Vector3(0, 1, 0));
            gun.AddComponent<engine::BoxCollider>().size = {0.1f, 0.2f, 0.35f};
            dropped.emplace_back(&gun.AddComponent<engine::Rigidbody>());
            gun.SetLayer(engine::Layers::NameToLayer("Environment"));
        }
        EXPECT_GE(gantries, 2);
        EXPECT_EQ(parts, 3 * gantries) << "a deck and two posts each";
        Step(90);
        for (const engine::Ref<engine::Rigidbody>& gun : dropped) {
            ASSERT_TRUE(gun.Get());
            EXPECT_GT(gun->GetTransform().Position().y, kDeck) << "it lies on the deck";
            EXPECT_LT(gun->GetTransform().Position().y, kDeck + 0.3f);
        }
        engine::Destroy(pattern);
        for (const engine::Ref<engine::Rigidbody>& gun : dropped)
            if (gun.Get()) engine::Destroy(&gun->GetGameObject());
        Step();
    }
}

}  // namespace

/*
 * Puts gifts on enemies at level start-up and turns each dropped one into a counted gift. HandOut
 * rolls per enemy and attaches gift objects; Drop later throws the gift as a physics body and
 * sends out a separate token, which carries the kind. Counting goes through GiftToken::Credit,
 * except when no token can be made, where Drop writes to the winter record itself.
 */
#include "meta/winter/ChristmasGift.h"

#include "combat/enemies/HumanEnemy.h"
#include "combat/pickups/TravelingObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "foundation/GameResources.h"
#include "foundation/VorlixKit.h"
#include "meta/shops/ShopLists.h"
#include "meta/winter/WinterEvent.h"

namespace {

// The collider is looked up among the children as well, so the layer has to reach the whole
// hierarchy and not just the root.
void SetLayerDeep(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    engine::Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) SetLayerDeep(t.GetChild(i)->GetGameObject(), layer);
}

}  // namespace

void ChristmasGift::Drop(engine::Transform& owner) {
    // A gift is thrown and counted once; a repeated call ends here before it can spawn a second
    // token.
    if (_dropped) return;
    _dropped = true;
    engine::GameObject& self = GetGameObject();
    engine::Transform& own = GetTransform();
    own.SetParent(nullptr, true);
    // An unknown layer name gives a negative index, and the gift then keeps the layers it has.
    if (const int gun = engine::Layers::NameToLayer("Gun"); gun >= 0) SetLayerDeep(self, gun);
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) body = &self.AddComponent<engine::Rigidbody>();
    if (engine::Collider* collider = GetComponentInChildren<engine::Collider>(true)) collider->SetEnabled(true);
    // With the default torque of 5 the x part lies between 0 and 10, so gifts tumble at different
    // speeds but never backwards.
    const engine::Vector3 spin{torque.x + engine::Random::Range(-torque.x, torque.x), torque.y, torque.z};
    body->AddTorque(own.TransformDirection(spin), engine::ForceMode::Impulse);
    // The force's x takes its y plus a spread of its y, as the event has always thrown its gifts.
    const engine::Vector3 push{force.y + engine::Random::Range(-force.y, force.y), force.y, force.z};
    // With the default force of (0, 2, 0) the x part lies between 0 and 4 while the upward part
    // stays 2.
    body->AddForce(push, engine::ForceMode::Impulse);

    GameResources* resources = GameResources::Instance();
    // One arm of the conditional is a temporary, so the result is one too; binding it to a const
    // reference keeps it alive until Drop returns.
    const GameResources::TemplatePtr& box =
        resources ? (rewardIndex == 1 ? resources->secondGiftBox : resources->firstGiftBox) : GameResources::TemplatePtr{};
    engine::GameObject* token = box ? engine::Instantiate(box.get(), own.Position(), engine::Quaternions::Identity, nullptr)
                                    : nullptr;
    if (!token) {
        engine::Log::Error("Winter event: no gift token template; the gift is counted where it fell");
        if (ChristmasEvent* record = WinterEvent::Record()) WinterEvent::CollectGift(*record, rewardIndex, 1);
        return;
    }
    GiftToken& counter = token->AddComponent<GiftToken>();
    counter.kind = rewardIndex;
    // The full scale must be read before the token is shrunk to zero, because it is the size the
    // traveller grows it back to.
    const engine::Vector3 full = token->GetTransform().LocalScale();
    token->GetTransform().SetLocalScale(engine::Vector3(0));
    TravelingObject* traveller = token->GetComponent<TravelingObject>();
    if (!traveller) traveller = &token->AddComponent<TravelingObject>();
    engine::GameObject* hero = engine::GameObject::FindWithTag("Player");
    traveller->Scale(full, 0.5f, engine::Ease::OutCirc, true)
        .JumpOut(owner.Position(), 1, 1, 0.5f, engine::Ease::OutCirc, true, 0);
    // Without a hero there is nothing to fly to, so the gift is counted at once. The OnDestroy
    // that follows calls Credit again, which the credited_ flag turns into a no-op.
    if (!hero) {
        counter.Credit();
        engine::Destroy(token);
        return;
    }
    // The callback holds a Ref rather than a pointer, as the token may be gone by the time it
    // runs.
    engine::Ref<GiftToken> ref(&counter);
    traveller->MoveTowards(hero->GetTransform(), 1.3f, [ref](TravelingObject&) {
        if (GiftToken* t = ref.Get()) t->Credit();
    }, engine::Ease::InQuint, 0, 0);
}

void GiftToken::Credit() {
    // Arrival and destruction both end up here, so the flag is set before counting and the second
    // call does nothing.
    if (credited_) return;
    credited_ = true;
    if (ChristmasEvent* record = WinterEvent::Record()) WinterEvent::CollectGift(*record, kind, 1);
}

int ChristmasGift::HandOut(engine::GameObject& levelRoot) {
    GameResources* resources = GameResources::Instance();
    ChristmasEvent* record = WinterEvent::Record();
    if (!resources || !record || !resources->christmasHat) return 0;
    std::vector<int> chances =
        ShopLists::Read(VorlixKit::gameConfig().christmas_event_gift_chances, "christmas_event_gift_chances", {20, 10});
    // A short list is filled up with chance 0 and a long one cut, so indexing by kind 0 or 1 stays
    // in range.
    chances.resize(2, 0);
    bool first = WinterEvent::Collected(*record, 0) + WinterEvent::Collected(*record, 1) == 0;
    int given = 0;
    for (HumanEnemy* enemy : levelRoot.GetComponentsInChildren<HumanEnemy>(true)) {
        for (int kind = 0; kind < 2; ++kind) {
            const int roll = engine::Random::Range(0, 100);
            // Each kind has its own roll, and kind 1 is tried only if kind 0 did not pass. With
            // chances 20 and 10, rolls of 35 and then 7 give kind 1. While first is set the roll
            // is ignored, but a completed kind is still skipped.
            if (!(roll < chances[std::size_t(kind)] || first) || WinterEvent::IsComplete(*record, kind)) continue;
            engine::GameObject* object = engine::Instantiate(resources->christmasHat.get(), nullptr);
            ChristmasGift* gift = object ? object->GetComponent<ChristmasGift>() : nullptr;
            if (gift) {
                gift->rewardIndex = kind;
                // An enemy that does not take the gift leaves it without a carrier, so the object
                // is destroyed and not counted.
                if (enemy->AddDroppablle(gift->boneIndex, *gift)) ++given;
                else engine::Destroy(object);
            } else if (object) {
                engine::Log::Error("Winter event: the gift template has no ChristmasGift");
                engine::Destroy(object);
            }
            first = false;
            break;
        }
    }
    return given;
}

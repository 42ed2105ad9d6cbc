#pragma once
// The winter-event gift an enemy carries (template GameResources.christmasHat). When its enemy
// dies it falls off on the physics layer "Gun", and a gift token of its kind jumps out of the
// enemy and flies to the hero, where the gift is counted into the winter record.
#include "combat/enemies/DroppableItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

class ChristmasGift : public DroppableItem {
public:
    engine::Vector3 force{0, 2, 0};
    engine::Vector3 torque{5, 0, 0};
    int boneIndex = 0;    // the enemy bone it hangs on
    int rewardIndex = 0;  // the gift kind
    bool _dropped = false;
    ENGINE_FIELDS_BASE(DroppableItem, force, torque, boneIndex, rewardIndex)

    void Drop(engine::Transform& owner) override;

    // Hands gifts to the human enemies under `levelRoot` by christmas_event_gift_chances: at most
    // one per enemy, the first enemy always one when no gift was collected yet, none of a kind
    // whose requirement is met. Returns how many were given.
    static int HandOut(engine::GameObject& levelRoot);
};

// The token of a dropped gift on its way to the hero. It counts its gift on arrival, or when it
// is destroyed before arriving (the level ended under it), so no gift in flight is lost.
class GiftToken : public engine::Component {
public:
    int kind = 0;
    ENGINE_FIELDS(kind)

    void Credit();
    void OnDestroy() override { Credit(); }

private:
    bool credited_ = false;
};

#pragma once
// A bonus pickup of a collectables pattern. The collectables modifier types it (Add) and switches
// its collider on while its stretch of path runs. A bullet that touches it flies on: the pickup
// shrinks and flies to the shooter on unscaled time, and on arrival credits one unit of its
// currency to the save store and refreshes the header's counter. An Invalid or unknown type is a
// gem. The credit stays when the shooter is gone before the pickup arrives.
#include <string>
#include <string_view>

#include "engine/data/FieldList.h"
#include "level/modifiers/Hittable.h"
#include "level/modifiers/ICollectable.h"

class TravelingObject;

class Collectable : public Hittable, public ICollectable {
public:
    using Type = CollectableType;

    Type _type = Type::Invalid;
    ENGINE_FIELDS_BASE(Hittable, _type)  // Hittable's done: hit, it is flying to the shooter

    static constexpr std::string_view kModelFolder = "Prefabs/Collectables/";
    static constexpr float kFlightSeconds = 1;
    static constexpr float kFlightScale = 0.75f;

    // "collectable_" + hammer, key, dice or puzzle; "collectable_gem" for every other value.
    static std::string ModelName(Type type);

    void Add(Type type) override;
    // The first collider below the pickup, inactive objects included.
    void ToggleCollider(bool on) override;
    bool IsColliderOn() const;
    // Always false: the bullet is not used up.
    bool OnHit(Projectile& projectile) override;
    void Collect(TravelingObject& obj);
};

#pragma once
// A bonus pickup of a collectables pattern as the collectables modifier types and arms it. The
// level declares it so that it never includes the pickups (the pickup names the type
// Collectable::Type); a pickup is also a Hittable, which the modifier lists.
#include <cstdint>

enum class CollectableType : std::int32_t { Invalid = 0, Gems = 1, Hammer = 2, Key = 3, Dice = 4, Puzzle = 5 };

class ICollectable {
public:
    virtual ~ICollectable() = default;
    // The pickup becomes one of `type`, not yet shootable.
    virtual void Add(CollectableType type) = 0;
    // Whether a shot can hit it (its collider).
    virtual void ToggleCollider(bool on) = 0;
};

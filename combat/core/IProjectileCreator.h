#pragma once
// Lets a behaviour on a gun's object choose the bullet template of the gun's next projectile
// (asked before the gun's own bullet).
#include <memory>

namespace engine {
class Template;
}

class IProjectileCreator {
public:
    virtual ~IProjectileCreator() = default;
    virtual std::shared_ptr<engine::Template> GetProjectilePrefab() = 0;
};

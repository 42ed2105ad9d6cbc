#pragma once
// Names the physics components for templates.
namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine

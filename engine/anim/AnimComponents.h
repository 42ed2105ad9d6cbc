#pragma once
// Registers the animation components with the template registry ("Animator"). Call once at start.
namespace engine {
void RegisterAnimComponents();
}

#pragma once
// The physics world's public face: queries, pair and layer ignores, gravity, and the layer
// settings asset. The world steps in the engine's fixed step (after FixedUpdate, 0.02 s x time
// scale as the game sets it) and delivers contact events after each step (PhysicsTypes.h).
//
// Layer settings ("Data/Physics/Layers.json"):
//   { "layers": { "8": "Player", ... },                       names of layers 0..31
//     "touches": { "PlayerProjectile": ["Default", ...], ... } }
// A layer with a "touches" row touches only the layers in it; a pair of layers touches unless a
// row of either says otherwise. A name that is no layer is warned about and left out.
//
// Queries see the world as of the last fixed step (objects moved since then are found where they
// were), with colliders enabled since then already in it. Results in a stable order: a ray's hits
// nearest first, an overlap's colliders in creation order.
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xffffffffu;
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"
    static constexpr float kMaxRayLength = 1e5f;
    // Bodies whose smallest half size is below this sweep between their poses (no tunnelling).
    static constexpr float kThinBody = 0.1f;

    static inline bool queriesHitTriggers = true;

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    // The nearest hit within maxDistance along the direction (normalised here).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Each collider the ray meets, once, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              std::uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider overlapping the sphere, each once, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, std::uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The two colliders pass through each other and report nothing, until told otherwise.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // Reads the layer names and the matrix; false (logged, the current settings kept) when the
    // asset is missing or malformed.
    static bool LoadSettings(std::string_view path = "Data/Physics/Layers");
    // Every layer touches every layer, gravity (0, -9.81, 0), triggers queried.
    static void ResetSettings();
};

}  // namespace engine

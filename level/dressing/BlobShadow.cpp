#include "level/dressing/BlobShadow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

void BlobShadow::Start() {
    // One object draws every ring: a level has dozens of shadows.
    engine::GameObject& root = engine::GameObject::Create("Shadow", &GetTransform());
    discs_ = engine::Ref<engine::Transform>(&root.GetTransform());
    auto& rings = root.AddComponent<engine::InstancedMeshRenderer>();
    rings.mesh = "Cylinder";
    rings.material = std::string(kMaterial);
    // Stacked rings add up to `darkness` at the centre and fade towards the rim.
    const float alpha = 1 - std::pow(1 - std::clamp(darkness, 0.0f, 0.99f), 1.0f / kRings);
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", {0, 0, 0, alpha});
    rings.SetPropertyBlock(block);
    for (int i = 0; i < kRings; ++i) {
        const float d = 2 * radius * (1 - 0.35f * float(i));
        rings.Add(glm::translate(engine::Matrix4x4(1), {0, 0.001f * float(i), 0}) *
                  glm::scale(engine::Matrix4x4(1), {d, 0.001f, d}));
    }
    // Laid flat at the feet by this frame's LateUpdate, which follows the Starts and comes before drawing.
}

void BlobShadow::LateUpdate() {
    engine::Transform* discs = discs_.Get();
    if (!discs) return;
    // Flat and unscaled in the world, at the owner's feet.
    const engine::Vector3 ownerScale = GetTransform().LossyScale();
    discs->SetPositionAndRotation(GetTransform().Position() + offset, engine::Quaternions::Identity);
    discs->SetLocalScale({ownerScale.x != 0 ? 1 / ownerScale.x : 1, ownerScale.y != 0 ? 1 / ownerScale.y : 1,
                          ownerScale.z != 0 ? 1 / ownerScale.z : 1});
}

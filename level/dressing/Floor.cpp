/*
 * Dresses a floor when it starts: first the look's material goes on its renderer, then the corner
 * strip is placed and scaled against the floor's own stretch. The swapper page is shared by the
 * floors through statics, which ResetStatics drops so that the next use loads it again.
 */
#include "level/dressing/Floor.h"

#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"
#include "foundation/RecordAsset.h"
#include "foundation/SerializableDictionaryFields.h"
#include "level/dressing/CurrentLook.h"

std::shared_ptr<FloorSwapper> FloorSwapper::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    return LoadRecordAsset<FloorSwapper>(file, resourcePath);
}

const FloorSwapper* Floor::Swapper() {
    if (!swapperLoaded) {
        // Set before the load, so a missing page is asked for once and not again by each floor.
        swapperLoaded = true;
        swapper = engine::Resources::Load<FloorSwapper>(kSwapperPath);
    }
    return swapper.get();
}

void Floor::ResetStatics() {
    swapper.reset();
    swapperLoaded = false;
}

void Floor::Start() {
    ChangeMat();
    ResizeCorner();
}

void Floor::ChangeMat() {
    const std::optional<WorldId> look = CurrentLook();
    const FloorSwapper* floors = look ? Swapper() : nullptr;
    std::shared_ptr<engine::Material> material;
    if (!floors || !floors->variants.TryGetValue(*look, material) || !material) return;
    if (engine::Renderer* renderer = GetComponentInChildren<engine::Renderer>(true)) renderer->SetSharedMaterial(material);
}

void Floor::ResizeCorner() {
    engine::Transform* offset = GetTransform().Find("offset");
    engine::Transform* strip = offset ? offset->GetChild(0) : nullptr;
    if (!strip) return;
    const engine::Vector3 floorScale = GetTransform().LossyScale();
    // Both are divisors below; a floor flattened to nothing keeps its strip as it was.
    if (floorScale.y == 0 || floorScale.z == 0) return;
    engine::Vector3 p = strip->LocalPosition();
    // Dividing by the floor's scale cancels it: at a scale y of 4 the local offset is 0.0025,
    // which comes out as 0.01 in the world.
    p.y = 0.01f / floorScale.y;
    p.z = -0.01f / floorScale.z;
    strip->SetLocalPosition(p);
    const engine::Vector3 local = strip->LocalScale();
    const engine::Vector3 world = strip->LossyScale();
    if (world.y == 0) return;
    // The inverse of what the parents scale by: a local 2 that measures 6 in the world gives 1/3,
    // and 1/3 under the same parents measures 1.
    const float unit = local.y / world.y;
    strip->SetLocalScale({local.x, unit, unit});
    if (engine::Renderer* renderer = strip->GetGameObject().GetComponent<engine::Renderer>()) {
        // Read again after the rescale above, so the tiling follows the new size; the texture's
        // offset in z and w is kept.
        const engine::Vector3 s = strip->LossyScale();
        engine::Material& material = renderer->GetMaterial();
        const engine::Color st = material.GetColor("_MainTex_ST", {1, 1, 0, 0});
        material.SetColor("_MainTex_ST", {s.x, s.y, st.z, st.w});
    }
}

void Floor::SnapTo() {
    const engine::Transform* target = snapToObject.Get();
    if (!target) return;
    engine::Vector3 at = target->Position();
    // The target's origin is its left end: one at x 10 with a scale x of 6 puts this floor at 16.
    if (!positionOnly) at.x += target->LocalScale().x;
    GetTransform().SetPosition(at);
}

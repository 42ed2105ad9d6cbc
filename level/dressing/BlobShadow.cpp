/*
 * Draws the scene's ground shadows through one instanced renderer per darkness. Enabling a shadow
 * joins it to the batch for its darkness, and disabling takes it out; both only mark the batch,
 * and its next LateUpdate rebuilds the placements. In other frames the batch rewrites just the
 * shadows that moved, each finding its discs by first_. The batch holds plain pointers, so a
 * shadow must leave before it is destroyed.
 */
#include "level/dressing/BlobShadow.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace {

// The shared renderers by darkness, in thousandths.
std::map<long, engine::Ref<ShadowBatch>>& Batches() {
    static std::map<long, engine::Ref<ShadowBatch>> batches;
    return batches;
}

// Ring i of a shadow laid at `at`: flat, unscaled by its owner, each ring wider than the next
// and a hair above it.
engine::Matrix4x4 RingAt(const BlobShadow& shadow, int i, const engine::Vector3& at) {
    // The diameter: a radius of 0.6 gives 1.2 for ring 0 and 0.78 for ring 1.
    const float d = 2 * shadow.radius * (1 - 0.35f * float(i));
    return {engine::Vector4(d, 0, 0, 0), engine::Vector4(0, 0.001f, 0, 0), engine::Vector4(0, 0, d, 0),
            engine::Vector4(at + engine::Vector3(0, 0.001f * float(i), 0), 1)};
}

engine::Vector3 FeetOf(const BlobShadow& shadow) { return shadow.GetTransform().Position() + shadow.offset; }

}  // namespace

// ---- a shadow ----

void BlobShadow::OnEnable() { ShadowBatch::For(darkness).Join(*this); }

void BlobShadow::OnDisable() {
    if (ShadowBatch* batch = batch_.Get()) batch->Leave(*this);
}

std::vector<engine::Matrix4x4> BlobShadow::Rings() const {
    const ShadowBatch* batch = batch_.Get();
    const engine::InstancedMeshRenderer* renderer = batch ? batch->Renderer() : nullptr;
    // A shadow that has joined but not yet been laid has first_ at -1 and so no rings.
    if (!renderer || first_ < 0 || std::size_t(first_ + kRings) > renderer->Instances().size()) return {};
    std::vector<engine::Matrix4x4> rings;
    for (int i = 0; i < kRings; ++i)
        rings.push_back(renderer->GetTransform().LocalToWorld() * renderer->Instances()[std::size_t(first_ + i)].matrix);
    return rings;
}

void BlobShadow::ResetStatics() { ShadowBatch::ResetStatics(); }

// ---- the shared renderer ----

ShadowBatch& ShadowBatch::For(float darkness) {
    // Below 1 so that the rim still fades: at 1 each ring alone would be fully black, while 0.99
    // gives each an alpha of 0.9.
    const float dark = std::clamp(darkness, 0.0f, 0.99f);
    // 0.45 becomes key 450. A slot whose batch has died with its scene is filled again below.
    engine::Ref<ShadowBatch>& known = Batches()[std::lround(dark * 1000)];
    if (ShadowBatch* live = known.Get()) return *live;
    engine::GameObject& root = engine::GameObject::Create("Shadows");
    auto& rings = root.AddComponent<engine::InstancedMeshRenderer>();
    rings.mesh = "Cylinder";
    rings.material = std::string(BlobShadow::kMaterial);
    // Stacked rings add up to the darkness at the centre and fade towards the rim.
    const float alpha = 1 - std::pow(1 - dark, 1.0f / BlobShadow::kRings);
    // For a darkness of 0.45 each of the two rings gets about 0.26, and together they cover 1 -
    // 0.74 * 0.74, again about 0.45.
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", {0, 0, 0, alpha});
    rings.SetPropertyBlock(block);
    ShadowBatch& batch = root.AddComponent<ShadowBatch>();
    batch.renderer_ = engine::Ref<engine::InstancedMeshRenderer>(&rings);
    known = engine::Ref<ShadowBatch>(&batch);
    return batch;
}

// Drops only the lookup: shadows already joined keep their batch through batch_.
void ShadowBatch::ResetStatics() { Batches().clear(); }

void ShadowBatch::Join(BlobShadow& shadow) {
    shadows_.push_back(&shadow);
    shadow.batch_ = engine::Ref<ShadowBatch>(this);
    joined_ = true;
}

void ShadowBatch::Leave(BlobShadow& shadow) {
    std::erase(shadows_, &shadow);
    shadow.batch_ = nullptr;
    shadow.first_ = -1;
    shadow.drawnAt_.reset();
    // The placements behind the leaver move up, so all are laid anew: of three shadows at 0, 2 and
    // 4, losing the middle one puts the last at 2. Until then the renderer is untouched and the
    // others' first_ still fits it.
    joined_ = true;
}

void ShadowBatch::LateUpdate() {
    engine::InstancedMeshRenderer* renderer = renderer_.Get();
    if (!renderer) return;
    if (joined_) {  // the placements anew, in the order the shadows joined
        joined_ = false;
        renderer->Clear();
        renderer->Reserve(shadows_.size() * BlobShadow::kRings);
        for (BlobShadow* shadow : shadows_) {
            shadow->first_ = int(renderer->Instances().size());
            shadow->drawnAt_ = FeetOf(*shadow);
            for (int i = 0; i < BlobShadow::kRings; ++i) renderer->Add(RingAt(*shadow, i, *shadow->drawnAt_));
        }
        return;
    }
    // Only the shadows whose owners moved: most stand still.
    for (BlobShadow* shadow : shadows_) {
        const engine::Vector3 at = FeetOf(*shadow);
        // Only the position is compared; a radius changed on a standing shadow shows at its next
        // move or the next rebuild.
        if (shadow->drawnAt_ == at) continue;
        shadow->drawnAt_ = at;
        for (int i = 0; i < BlobShadow::kRings; ++i) renderer->Set(std::size_t(shadow->first_ + i), RingAt(*shadow, i, at));
    }
}

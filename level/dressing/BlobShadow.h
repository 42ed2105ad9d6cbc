#pragma once
// A soft round shadow on the ground under a character or prop: a few stacked dark discs, each
// wider and fainter than the one above it, lying flat at the owner's feet however the owner turns
// or is scaled. The scene's shadows of one darkness are placements of one shared renderer (the
// root object "Shadows"): a level has dozens, and most never move. A shadow is drawn while it is
// enabled on an active object.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

namespace engine {
class InstancedMeshRenderer;
}

class ShadowBatch;

class BlobShadow : public engine::Component {
public:
    float radius = 0.6f;                    // world units, of the widest disc
    float darkness = 0.45f;                 // the alpha at the centre, 0..1
    engine::Vector3 offset{0, 0.02f, 0};   // from the owner's origin (its feet) in world units
    ENGINE_FIELDS(radius, darkness, offset)

    static constexpr int kRings = 2;
    static constexpr std::string_view kMaterial = "Materials/World/Shadow";

    void OnEnable() override;
    void OnDisable() override;

    // The world placements of its discs as the shared renderer last drew them, widest first;
    // empty while it is not drawn.
    std::vector<engine::Matrix4x4> Rings() const;

    // Forgets the shared renderers (the folder's statics reset).
    static void ResetStatics();

private:
    friend class ShadowBatch;
    engine::Ref<ShadowBatch> batch_;
    int first_ = -1;                              // its first placement in the batch
    std::optional<engine::Vector3> drawnAt_;      // where its discs were last laid
};

// The shared renderer of one darkness and the shadows it draws: once a frame, after the frame's
// moves, it lays again the discs of every shadow whose owner moved.
class ShadowBatch : public engine::Component {
public:
    void LateUpdate() override;
    void Join(BlobShadow& shadow);
    void Leave(BlobShadow& shadow);
    const engine::InstancedMeshRenderer* Renderer() const { return renderer_.Get(); }

    // The batch for shadows of this darkness, made in the active scene when there is none.
    static ShadowBatch& For(float darkness);
    static void ResetStatics();

private:
    std::vector<BlobShadow*> shadows_;  // each leaves before it goes (OnDisable)
    engine::Ref<engine::InstancedMeshRenderer> renderer_;
    bool joined_ = false;  // someone joined or left since the last lay
};

#pragma once
// A soft round shadow on the ground under a character or prop: a few stacked dark discs, each
// wider and fainter than the one above it, lying flat however the owner turns. The discs are one
// child object of the owner (one renderer drawing each disc), made when it starts, so they follow
// it along the path.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace engine {
class Transform;
}

class BlobShadow : public engine::Component {
public:
    float radius = 0.6f;                    // world units, of the widest disc
    float darkness = 0.45f;                 // the alpha at the centre, 0..1
    engine::Vector3 offset{0, 0.02f, 0};   // from the owner's origin (its feet) in world units
    ENGINE_FIELDS(radius, darkness, offset)

    static constexpr int kRings = 2;
    static constexpr std::string_view kMaterial = "Materials/World/Shadow";

    void Start() override;
    void LateUpdate() override;
    engine::Transform* Discs() const { return discs_.Get(); }

private:
    engine::Ref<engine::Transform> discs_;
};

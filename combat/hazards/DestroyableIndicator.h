#pragma once
// A hint for a new player: the hittable's mesh pulses until that hittable has been destroyed once
// (a mark stored under "indication_" + id).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/core/Math.h"

namespace engine {
class MeshRenderer;
}

class DestroyableIndicator : public engine::Component {
public:
    std::string id;
    float animTime = 0.35f;
    engine::Color color{3, 3, 3, 3};
    ENGINE_FIELDS(id, animTime, color)

    void Awake() override;
    void Start() override;
    std::string GetKey() const { return "indication_" + id; }
    void Save() const;
    bool IsPulsing() const { return _pulsing; }

private:
    engine::Ref<engine::MeshRenderer> _indicator;
    bool _pulsing = false;
};

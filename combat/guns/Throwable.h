#pragma once
// A weapon that is thrown rather than fired (knives, grenades): the model in the hand stays
// visible `_hideDelay` seconds after a throw, is hidden for `_hideDuration` seconds and comes
// back. It never reloads. Timers count scaled time.
#include "combat/core/Gun.h"
#include "engine/data/FieldList.h"

namespace engine {
class MeshRenderer;
}

class Throwable : public Gun {
public:
    float _hideDuration = 0.5f;
    float _hideDelay = 0;
    ENGINE_FIELDS_BASE(Gun, _hideDuration, _hideDelay)

    using Gun::Shoot;
    void Init() override;
    bool CanReload() override { return false; }
    void Shoot(engine::Vector3 direction, std::string_view layer, bool resetZ) override;
    void Update() override;
    bool IsShown() const;

private:
    void HideCheck();

    float _progress = 0;       // hiding time left
    float _progressDelay = 0;  // delay before hiding left
    engine::Ref<engine::MeshRenderer> _renderer;
};

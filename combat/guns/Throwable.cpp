/*
 * Two countdowns switch the hand model's renderer: Shoot starts the delay, HideCheck hides the
 * model once that is spent, and Update runs both down.
 */
#include "combat/guns/Throwable.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

void Throwable::Init() {
    Gun::Init();
    _renderer = GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true);
}

void Throwable::Shoot(engine::Vector3 direction, std::string_view layer, bool resetZ) {
    Gun::Shoot(direction, layer, resetZ);
    _progressDelay = _hideDelay;
    if (engine::MeshRenderer* r = _renderer.Get()) r->SetEnabled(true);
    _progress = 0;
    // Needed for a zero delay, since Update calls HideCheck only while a delay is running.
    HideCheck();
}

void Throwable::HideCheck() {
    if (_progressDelay > 0) return;
    if (engine::MeshRenderer* r = _renderer.Get()) r->SetEnabled(false);
    _progress = _hideDuration;
}

void Throwable::Update() {
    const float dt = float(engine::Time::DeltaTime());
    // Counted before the delay, so a hide that begins in this frame is not shortened by this
    // frame's time.
    if (_progress > 0) {
        _progress -= dt;
        if (_progress <= 0)
            if (engine::MeshRenderer* r = _renderer.Get()) r->SetEnabled(true);
    }
    if (_progressDelay > 0) {
        _progressDelay -= dt;
        HideCheck();
    }
}

bool Throwable::IsShown() const {
    const engine::MeshRenderer* r = _renderer.Get();
    return r && r->Enabled();
}

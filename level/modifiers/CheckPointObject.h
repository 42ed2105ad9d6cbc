#pragma once
// The marker of a checkpoint: it blinks between grey and yellow until its checkpoint is reached,
// then stays green with a half-transparent glow. The renderers are the first below it (the glow:
// the first renderer under a child named "Glow", as the engine has no sprite renderer); both are
// children of the marker, so held as Refs.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tween.h"
#include "foundation/SoundEffect.h"

class CheckPointObject : public engine::Component {
public:
    bool _activated = false;
    engine::Color active{0, 1, 0, 1};
    engine::Color inactive{1, 0.92f, 0.016f, 1};  // the engine's yellow
    engine::Color inactive2{0.5f, 0.5f, 0.5f, 1};
    std::shared_ptr<SoundEffect> sfx;  // played on activation; none plays nothing
    ENGINE_FIELDS(_activated, active, inactive, inactive2, sfx)

    engine::Tween _blinking;  // the running blink

    // Finds the renderers and starts blinking.
    void Awake() override;
    // Sets "_Color" to inactive2, then tweens it to inactive over 0.5 s and back, for ever.
    void StartBlinking();
    // Steady green: the blink stops, "_Color" and the glow take `active` (the glow at alpha 0.5).
    void Activate();
    void Play();
    bool IsActivated() const { return _activated; }

    engine::Renderer* GetRenderer() const { return _renderer.Get(); }
    engine::Renderer* GetGlow() const { return _glow.Get(); }

private:
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::Renderer> _glow;
};

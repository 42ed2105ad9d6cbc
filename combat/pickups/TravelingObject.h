#pragma once
// The flight of a rewarded object to a target: optional scale, jump or move tweens, then a homing
// flight to the target (its position + 0.5 x its up direction, followed while it moves) on
// unscaled time, so slow motion never slows it. On arrival the callback runs once and the object
// is destroyed after the destroy delay. The tween operations return the object so calls chain:
//     traveller.Scale(...).MoveTowards(hero, 1, callback, Ease::InQuad, 0, 0);
//
// A target destroyed during the flight ends it where the object is: the callback still runs (a
// pickup stays credited when its shooter is gone).
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/time/Ease.h"
#include "engine/time/Tween.h"
#include "foundation/SoundEffect.h"

class TravelingObject : public engine::Component {
public:
    using Callback = std::function<void(TravelingObject&)>;

    std::shared_ptr<SoundEffect> jumpOutSfx, collectsSfx;
    ENGINE_FIELDS(jumpOutSfx, collectsSfx)

    static constexpr float kArriveDistance = 0.1f;
    static constexpr float kAimUp = 0.5f;

    TravelingObject& Scale(const engine::Vector3& scale, float time, engine::Ease easing, bool ignoreTimescale);
    TravelingObject& JumpOut(const engine::Vector3& targetPos, float strength, int jumps, float time, engine::Ease ease,
                             bool ignoreTimescale, float delay);
    TravelingObject& MoveLocal(const engine::Vector3& position, float time, engine::Ease ease, bool ignoreTimescale,
                               float delay);
    // Arms the flight from where the object is now; nothing moves until the next frame. `delay` is
    // the destroy delay after arrival, `wait` the real seconds to wait once the jump or move ended.
    void MoveTowards(engine::Transform& obj, float time, Callback callback, engine::Ease easing, float delay, float wait);
    static bool TweenIsRunning(const engine::Tween& tween) { return tween.IsActive(); }

    bool IsFlying() const { return armed_; }
    void Update() override;

private:
    void Arrive();
    engine::Tween StartFromEnd(engine::Tween tween, engine::Ease ease, bool ignoreTimescale, float delay);

    engine::Ref<engine::Transform> _target;
    engine::Ease _easing = engine::Ease::Linear;
    float _progress = 0;
    float _time = 1;
    float _wait = 0;
    float _destroyDelay = 0;
    engine::Vector3 _startPosition{0};
    Callback _callback;
    engine::Tween _jumpOut, _move;
    bool armed_ = false;  // MoveTowards was called and the object has not arrived
};

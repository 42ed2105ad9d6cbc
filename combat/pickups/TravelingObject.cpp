/*
 * Moves an object by blending, each frame, between a fixed start point and the target's current
 * aim point. MoveTowards only stores the settings and arms the flight, Update moves the object,
 * and Arrive ends it. A running jump or move holds the flight back and, on completing, resets the
 * start point to where it landed.
 */
#include "combat/pickups/TravelingObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"

using namespace engine;

TravelingObject& TravelingObject::Scale(const Vector3& scale, float time, Ease easing, bool ignoreTimescale) {
    Tweens::Kill(&GetTransform());
    TransformTweens::Scale(GetTransform(), scale, time).SetEase(easing).SetUnscaled(ignoreTimescale);
    return *this;
}

Tween TravelingObject::StartFromEnd(Tween tween, Ease ease, bool ignoreTimescale, float delay) {
    Ref<TravelingObject> self(this);
    // Where the jump or move lands is where the flight starts.
    return tween.SetEase(ease).SetUnscaled(ignoreTimescale).SetDelay(delay).OnComplete([self] {
        if (TravelingObject* t = self.Get()) t->_startPosition = t->GetTransform().Position();
    });
}

TravelingObject& TravelingObject::JumpOut(const Vector3& targetPos, float strength, int jumps, float time, Ease ease,
                                          bool ignoreTimescale, float delay) {
    if (jumpOutSfx) jumpOutSfx->Play();
    // A new jump replaces the earlier one, so two jumps never write the position together.
    _jumpOut.Kill();
    _jumpOut = StartFromEnd(TransformTweens::Jump(GetTransform(), targetPos, strength, jumps, time), ease,
                            ignoreTimescale, delay);
    return *this;
}

TravelingObject& TravelingObject::MoveLocal(const Vector3& position, float time, Ease ease, bool ignoreTimescale,
                                            float delay) {
    _move.Kill();
    // The position is an offset: from local (1, 0, 0), an offset of (0, 2, 0) ends at (1, 2, 0).
    _move = StartFromEnd(TransformTweens::MoveLocal(GetTransform(), GetTransform().LocalPosition() + position, time),
                         ease, ignoreTimescale, delay);
    return *this;
}

void TravelingObject::MoveTowards(Transform& obj, float time, Callback callback, Ease easing, float delay, float wait) {
    _startPosition = GetTransform().Position();
    _progress = 0;
    _target = &obj;
    _time = time;
    _easing = easing;
    _callback = std::move(callback);
    _wait = wait;
    _destroyDelay = delay;
    armed_ = true;
}

void TravelingObject::Update() {
    if (!armed_) return;
    Transform* target = _target.Get();
    // Tested before the tweens and the wait, so a lost target also ends a flight that has not
    // begun to move.
    if (!target) {
        // The target went during the flight: end it here, still calling back.
        Arrive();
        return;
    }
    if (TweenIsRunning(_jumpOut) || TweenIsRunning(_move)) return;
    if (_wait > 0) {
        _wait -= Time::UnscaledDeltaTime();
        return;
    }
    // With a time of 2, a progress of 0.5 and linear easing, p is 0.25, a quarter of the way. A
    // time of 0 or less gives the easing its end value at once, and the clamp cuts off easings
    // that overshoot.
    const float p = std::clamp(EaseValue(_easing, _time > 0 ? _progress / _time : 1.f), 0.f, 1.f);
    const Vector3 aim = target->Position() + kAimUp * target->Up();
    GetTransform().SetPosition(_startPosition + (aim - _startPosition) * p);
    if (glm::distance(GetTransform().Position(), aim) < kArriveDistance) {
        Arrive();
        return;
    }
    _progress += Time::UnscaledDeltaTime();
}

void TravelingObject::Arrive() {
    // The flight is disarmed and the callback moved out before it runs, so inside it IsFlying is
    // already false.
    armed_ = false;
    _target = nullptr;
    if (collectsSfx) collectsSfx->Play();
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(*this);
    Destroy(&GetGameObject(), _destroyDelay);
}

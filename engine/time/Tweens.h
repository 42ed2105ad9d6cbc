#pragma once
// Making and controlling tweens. Every value tween goes through a getter and a setter, so
// anything can be tweened (a material's colour, a mixer parameter); the shorthands for transforms
// are in TransformTweens.h, those for interface elements in engine/ui/UITweens.h.
//
//     Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.3f)
//         .SetEase(Ease::OutQuad).SetUnscaled().OnComplete([&] { Hide(); });
//
// The setter of a tween with a target may hold a raw pointer into it: once the target is
// destroyed the tween is dropped before it would run again. Getters and setters without a
// target must stay valid for the tween's life (or the tween be killed first).
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/time/Ease.h"
#include "engine/time/Tween.h"
#include "engine/time/TweenInterp.h"

namespace engine {

class Object;

class Tweens {
public:
    // From the getter's value when the tween starts to `end`. T: float, Vector2/3/4 (Color).
    template <class T, class Get, class Set> static Tween To(Get getter, Set setter, T end, float duration) {
        static_assert(!std::is_integral_v<T>, "tween floats or vectors: write 1.0f, not 1");
        static_assert(!std::is_same_v<T, Quaternion>, "rotations go through ToRotation");
        using Interp = detail::LerpInterp<T, std::decay_t<Get>, std::decay_t<Set>>;
        return MakeValue(std::make_unique<Interp>(std::move(getter), std::move(setter), end, false, T{}), duration);
    }
    // From `from` to `to` with no getter (plain values, a virtual tween driving a callback).
    template <class T, class Set> static Tween FromTo(Set setter, T from, T to, float duration) {
        static_assert(!std::is_integral_v<T>, "tween floats or vectors: write 1.0f, not 1");
        auto none = [] { return T{}; };
        using Interp = detail::LerpInterp<T, decltype(none), std::decay_t<Set>>;
        return MakeValue(std::make_unique<Interp>(none, std::move(setter), to, true, from), duration);
    }
    // A rotation (quaternion getter and setter) to the Euler angles `endDegrees`.
    template <class Get, class Set>
    static Tween ToRotation(Get getter, Set setter, const Vector3& endDegrees, float duration,
                            RotateMode mode = RotateMode::Shortest) {
        using Interp = detail::RotationInterp<std::decay_t<Get>, std::decay_t<Set>>;
        return MakeValue(std::make_unique<Interp>(std::move(getter), std::move(setter), endDegrees,
                                                  mode == RotateMode::Euler),
                         duration);
    }
    // A value shaped by the progress alone: setter(shape(eased, start)), start read at the start.
    template <class T, class Get, class Set, class Shape>
    static Tween Shaped(Get getter, Set setter, Shape shape, float duration) {
        using Interp = detail::ShapeInterp<T, std::decay_t<Get>, std::decay_t<Set>, std::decay_t<Shape>>;
        return MakeValue(std::make_unique<Interp>(std::move(getter), std::move(setter), std::move(shape)), duration);
    }

    // Calls `callback` after `seconds` (on the default clock unless `unscaled`).
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);
    static Sequence NewSequence();
    // The engine's time scale, from its current value to `end`.
    static Tween TimeScale(float end, float duration);

    // Each returns how many tweens it killed. Tweens inside sequences go with their sequence only.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    // Live top-level tweens (sequences count once).
    static int ActiveCount();

    // The ease of tweens made without one and of Ease::None (OutQuad to start with).
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);
    // Whether new tweens run on unscaled time (off to start with).
    static bool DefaultUnscaled();
    static void SetDefaultUnscaled(bool unscaled);

private:
    static Tween MakeValue(std::unique_ptr<detail::TweenInterp> interp, float duration);
};

}  // namespace engine

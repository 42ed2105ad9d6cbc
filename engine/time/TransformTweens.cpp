/*
 * Builds tweens that drive a Transform's position, rotation or scale. Each builder makes a getter
 * and a setter around a raw pointer to the transform, hands them to Tweens with an end value or a
 * shape function, and tags the result with the transform as its target. A shape takes the eased
 * progress and the start value and returns the value to write. Shakes and punches add an offset
 * that is back to zero at progress 1, so they finish where they started.
 */
#include "engine/time/TransformTweens.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "engine/time/CatmullRomPath.h"

namespace engine::TransformTweens {
namespace {

// The getters and setters hold a raw Transform pointer, so the target is what gets the tween
// dropped before they could run on a destroyed transform.
Tween Targeted(Tween tween, Transform& t) { return tween.SetTarget(&t); }

// The punch shape: swings towards the punch first, then back and forth `vibrato` times, dying
// out to 0; the swings past the start are scaled by elasticity.
float PunchShape(float p, int vibrato, float elasticity) {
    // With vibrato 2 and elasticity 0.5, p = 0.25 gives sin(pi/2) * 0.75 = 0.75 of the punch, and
    // p = 0.75 gives -1 * 0.5 * 0.25 = -0.125, a small swing past the start.
    const float wave = std::sin(p * float(std::max(1, vibrato)) * std::numbers::pi_v<float>);
    return (wave < 0 ? wave * std::clamp(elasticity, 0.0f, 1.0f) : wave) * (1 - p);
}


// The shake shape: offsets at evenly spaced instants, each roughly opposite the last, fading
// out; the last one is zero. Returns offset(eased).
auto ShakeShape(float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut, unsigned seed) {
    // Vibrato 10 over 0.5 s gives 5 points. The minimum of 2 leaves room for one real offset
    // before the closing zero and keeps points - 1 from being a zero divisor in the fade.
    const int points = std::max(2, int(std::round(float(std::max(1, vibrato)) * duration)));
    // Shared, so the table outlives this call and copies of the returned lambda use the same
    // offsets.
    auto offsets = std::make_shared<std::vector<Vector3>>();
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1, 1);
    // The small nudge keeps an all-zero draw from normalizing to NaN.
    Vector3 direction = glm::normalize(Vector3(unit(random), unit(random), unit(random)) + Vector3(1e-3f, 0, 0));
    const float maxTurn = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
    for (int i = 0; i < points - 1; ++i) {
        // The cross product gives an axis at right angles to the current direction, so the whole
        // angle goes into turning away from it. It is zero when the draw is parallel to the
        // direction; the nudge covers that case.
        const Vector3 axis = glm::normalize(glm::cross(direction, Vector3(unit(random), unit(random), unit(random))) +
                                            Vector3(0, 1e-3f, 0));
        // Flips the direction, then turns it by up to maxTurn either way. With randomness 0 the
        // shake stays on one line.
        direction = glm::angleAxis(maxTurn * unit(random), axis) * -direction;
        // With 5 points the random offsets fade 1, 0.75, 0.5, 0.25, and the zero pushed after the
        // loop completes the ramp.
        const float fade = fadeOut ? 1 - float(i) / float(points - 1) : 1;
        // Scaled so that the largest component on a shaken axis reaches that axis's strength:
        // a shake along x alone swings the full strength.
        float largest = 0;
        for (int axis = 0; axis < 3; ++axis)
            if (strength[axis] != 0) largest = std::max(largest, std::abs(direction[axis]));
        // A direction with almost nothing on the shaken axes gives a zero offset instead of
        // dividing by a tiny number.
        offsets->push_back(largest > 1e-4f ? direction / largest * strength * fade : Vector3(0));
    }
    offsets->push_back(Vector3(0));
    return [offsets](float e) {
        const auto& o = *offsets;
        // Segment i runs from the previous offset (zero for the first) to offset i. With 5
        // offsets, e = 0.3 gives x = 1.5: halfway from offset 0 to offset 1.
        const float x = std::clamp(e, 0.0f, 1.0f) * float(o.size());
        // At e = 1, x equals the size, so the index is held at the last offset and the blend
        // reaches 1, landing exactly on zero.
        const int i = std::min(int(x), int(o.size()) - 1);
        const Vector3 from = i == 0 ? Vector3(0) : o[std::size_t(i - 1)];
        return from + (o[std::size_t(i)] - from) * std::min(1.0f, x - float(i));
    };
}

}  // namespace

Tween Move(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return Targeted(Tweens::To([p] { return p->Position(); }, [p](const Vector3& v) { p->SetPosition(v); }, end, duration), t);
}

Tween MoveLocal(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return Targeted(Tweens::To([p] { return p->LocalPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); }, end,
                               duration),
                    t);
}

Tween Scale(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return Targeted(Tweens::To([p] { return p->LocalScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); }, end, duration),
                    t);
}

Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vector3(end), duration); }

Tween Rotate(Transform& t, const Vector3& endDegrees, float duration, RotateMode mode) {
    Transform* p = &t;
    return Targeted(Tweens::ToRotation([p] { return p->Rotation(); }, [p](const Quaternion& q) { p->SetRotation(q); },
                                       endDegrees, duration, mode),
                    t);
}

Tween RotateLocal(Transform& t, const Vector3& endDegrees, float duration, RotateMode mode) {
    Transform* p = &t;
    return Targeted(Tweens::ToRotation([p] { return p->LocalRotation(); },
                                       [p](const Quaternion& q) { p->SetLocalRotation(q); }, endDegrees, duration, mode),
                    t);
}

Tween Jump(Transform& t, const Vector3& end, float height, int count, float duration) {
    Transform* p = &t;
    const int hops = std::max(1, count);
    auto shape = [end, height, hops](float e, const Vector3& start) {
        // With 2 hops, e = 0.25 gives u = 0.5 and f = 0.5, so the parabola 4f(1 - f) is at its
        // peak of 1 and the lift is the full height.
        const float u = e * float(hops);
        const float f = u - std::floor(u);  // within the current hop
        // An ease that overshoots past 1 would otherwise begin another hop.
        const float lift = e >= 1 ? 0 : 4 * f * (1 - f) * height;
        return start + (end - start) * e + Vectors::Up * lift;
    };
    return Targeted(Tweens::Shaped<Vector3>([p] { return p->Position(); }, [p](const Vector3& v) { p->SetPosition(v); },
                                            shape, duration),
                    t);
}


Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                    unsigned seed) {
    Transform* p = &t;
    // The offsets are drawn once, when the tween is made, so replaying it repeats the same
    // pattern. Linear ease keeps their even spacing in time.
    auto offset = ShakeShape(duration, strength, vibrato, randomness, fadeOut, seed);
    auto shape = [offset](float e, const Vector3& start) { return start + offset(e); };
    return Targeted(Tweens::Shaped<Vector3>([p] { return p->LocalPosition(); },
                                            [p](const Vector3& v) { p->SetLocalPosition(v); }, shape, duration)
                        .SetEase(Ease::Linear),
                    t);
}

Tween ShakeRotation(Transform& t, float duration, const Vector3& strengthDegrees, int vibrato, float randomness,
                    bool fadeOut, unsigned seed) {
    Transform* p = &t;
    auto offset = ShakeShape(duration, strengthDegrees, vibrato, randomness, fadeOut, seed);
    // Multiplying on the right turns about the transform's own axes as they stand at the start
    // rotation, not about the parent's.
    auto shape = [offset](float e, const Quaternion& start) { return start * Quaternions::Euler(offset(e)); };
    return Targeted(Tweens::Shaped<Quaternion>([p] { return p->LocalRotation(); },
                                               [p](const Quaternion& q) { p->SetLocalRotation(q); }, shape, duration)
                        .SetEase(Ease::Linear),
                    t);
}

Tween ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                 unsigned seed) {
    Transform* p = &t;
    auto offset = ShakeShape(duration, strength, vibrato, randomness, fadeOut, seed);
    // Strength is added to the scale, not multiplied: 0.5 on a scale of 2 swings between 1.5 and
    // 2.5.
    auto shape = [offset](float e, const Vector3& start) { return start + offset(e); };
    return Targeted(Tweens::Shaped<Vector3>([p] { return p->LocalScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); },
                                            shape, duration)
                        .SetEase(Ease::Linear),
                    t);
}

Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    // Captures the parameters by value, since the shape runs long after this call has returned.
    auto shape = [=](float e, const Vector3& start) { return start + punch * PunchShape(e, vibrato, elasticity); };
    return Targeted(Tweens::Shaped<Vector3>([p] { return p->LocalPosition(); },
                                            [p](const Vector3& v) { p->SetLocalPosition(v); }, shape, duration)
                        .SetEase(Ease::Linear),
                    t);
}

Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    auto shape = [=](float e, const Vector3& start) { return start + punch * PunchShape(e, vibrato, elasticity); };
    return Targeted(Tweens::Shaped<Vector3>([p] { return p->LocalScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); },
                                            shape, duration)
                        .SetEase(Ease::Linear),
                    t);
}

Tween PunchRotation(Transform& t, const Vector3& punchDegrees, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    auto shape = [=](float e, const Quaternion& start) {
        // The degrees are scaled before conversion to a quaternion, so each angle follows the
        // punch curve directly.
        return start * Quaternions::Euler(punchDegrees * PunchShape(e, vibrato, elasticity));
    };
    return Targeted(Tweens::Shaped<Quaternion>([p] { return p->LocalRotation(); },
                                               [p](const Quaternion& q) { p->SetLocalRotation(q); }, shape, duration)
                        .SetEase(Ease::Linear),
                    t);
}

Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, float lookAhead) {
    Transform* p = &t;
    // The spline starts where the transform is when the tween starts.
    struct State {
        std::vector<Vector3> waypoints;
        CatmullRomPath path;
        bool built = false;
    };
    // Held by shared pointer so that copies of the shape use one spline, and so that the
    // non-mutable lambda can still fill it in.
    auto state = std::make_shared<State>();
    state->waypoints = std::move(waypoints);
    auto get = [p] { return p->Position(); };
    auto set = [p](const Vector3& v) { p->SetPosition(v); };
    auto shape = [state, p, lookAhead](float e, const Vector3& start) {
        // Built on the first evaluation, when the start value is known. Later calls ignore `start`
        // and reuse the same spline.
        if (!state->built) {
            std::vector<Vector3> points{start};
            points.insert(points.end(), state->waypoints.begin(), state->waypoints.end());
            state->path = CatmullRomPath(std::move(points));
            state->built = true;
        }
        const Vector3 here = state->path.Point(e);
        if (lookAhead >= 0) {
            // A lookAhead of 0 is raised to 0.001, as a zero step would give no direction to face.
            const float ahead = std::min(1.0f, e + std::max(lookAhead, 1e-3f));
            Vector3 direction = state->path.Point(ahead) - here;
            // Near the end there is no point far enough ahead, so the heading comes from the
            // stretch just travelled. With lookAhead 0.1 this applies from e = 0.9 on.
            if (ahead >= 1 || glm::length(direction) < 1e-5f) direction = here - state->path.Point(std::max(0.0f, e - 1e-3f));
            // Rotation is written here as a side effect, while position goes back through the
            // setter. Without a usable direction the last rotation stays.
            if (glm::length(direction) > 1e-5f) p->SetRotation(Quaternions::LookRotation(direction));
        }
        return here;
    };
    return Targeted(Tweens::Shaped<Vector3>(get, set, shape, duration).SetEase(Ease::Linear), t);
}

}  // namespace engine::TransformTweens

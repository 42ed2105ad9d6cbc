#pragma once
// Internal: what a value tween does with its eased progress. One per value tween, made by the
// typed constructors in Tweens.h; the runner calls Capture once when the tween starts and Apply
// on every frame it plays.
#include <utility>

#include "engine/core/Math.h"

namespace engine::detail {

class TweenInterp {
public:
    virtual ~TweenInterp() = default;
    // Reads the start value (unless one was given); a relative end becomes start + end.
    virtual void Capture(bool relative) = 0;
    // `eased` is the eased progress of this loop; `loop` counts finished incremental loops.
    virtual void Apply(float eased, int loop) = 0;
};

// Floats, vectors and colours: start + (end - start) * eased.
template <class T, class Get, class Set> class LerpInterp final : public TweenInterp {
public:
    LerpInterp(Get get, Set set, T end, bool hasStart, T start)
        : get_(std::move(get)), set_(std::move(set)), start_(start), end_(end), hasStart_(hasStart) {}
    void Capture(bool relative) override {
        if (!hasStart_) start_ = get_();
        if (relative) end_ = start_ + end_;
        change_ = end_ - start_;
    }
    void Apply(float eased, int loop) override { set_(start_ + change_ * (float(loop) + eased)); }

private:
    Get get_;
    Set set_;
    T start_, end_, change_{};
    bool hasStart_;
};

// Rotations through a quaternion getter and setter, along the shortest arc or by Euler angles.
template <class Get, class Set> class RotationInterp final : public TweenInterp {
public:
    RotationInterp(Get get, Set set, Vector3 endEuler, bool euler)
        : get_(std::move(get)), set_(std::move(set)), endEuler_(endEuler), euler_(euler) {}
    void Capture(bool relative) override {
        start_ = get_();
        startEuler_ = Quaternions::EulerAngles(start_);
        if (euler_) {
            // The angles as written: from 0, an end of 720 turns twice.
            changeEuler_ = relative ? endEuler_ : endEuler_ - startEuler_;
        } else {
            const Quaternion end = relative ? start_ * Quaternions::Euler(endEuler_) : Quaternions::Euler(endEuler_);
            end_ = glm::dot(start_, end) < 0 ? -end : end;
            step_ = end_ * glm::inverse(start_);
        }
    }
    void Apply(float eased, int loop) override {
        if (euler_) {
            set_(Quaternions::Euler(startEuler_ + changeEuler_ * (float(loop) + eased)));
            return;
        }
        Quaternion from = start_;
        for (int i = 0; i < loop; ++i) from = step_ * from;
        set_(glm::normalize(glm::slerp(from, step_ * from, eased)));
    }

private:
    Get get_;
    Set set_;
    Vector3 endEuler_, startEuler_{}, changeEuler_{};
    Quaternion start_{1, 0, 0, 0}, end_{1, 0, 0, 0}, step_{1, 0, 0, 0};
    bool euler_;
};

// A value computed from the progress alone (jump, shake, punch, path): `apply(eased, start)`.
template <class T, class Get, class Set, class Shape> class ShapeInterp final : public TweenInterp {
public:
    ShapeInterp(Get get, Set set, Shape shape) : get_(std::move(get)), set_(std::move(set)), shape_(std::move(shape)) {}
    void Capture(bool) override { start_ = get_(); }
    void Apply(float eased, int) override { set_(shape_(eased, start_)); }

private:
    Get get_;
    Set set_;
    Shape shape_;
    T start_{};
};

}  // namespace engine::detail

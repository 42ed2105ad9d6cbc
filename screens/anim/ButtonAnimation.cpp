/*
 * Drives two endless button loops. YoYoButton keeps a rest scale and a playing flag: Play starts
 * from the rest scale and Stop returns to it, while RepeatingMoveAnimation holds its sequence so
 * that it can rewind it before building the next.
 */
#include "screens/anim/ButtonAnimation.h"

#include "engine/core/Transform.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"

using namespace engine;

void YoYoButton::Awake() {
    if (ease == Ease::None) ease = Tweens::DefaultEase();
    initialScale = GetTransform().LocalScale();
    if (playOnStart) Play();
}

void YoYoButton::OnEnable() {
    initialScale = GetTransform().LocalScale();
    if (playOnEnable) Play();
}

void YoYoButton::OnDisable() { Stop(); }

void YoYoButton::Play() {
    if (playing) return;
    // Restores the rest scale first, so a relative end is measured from it: rest 1 with amount
    // 0.05 pulses to 1.05.
    Stop();
    playing = true;
    Transform& t = GetTransform();
    const Vector3 end = relative ? t.LocalScale() + Vector3(amount) : Vector3(amount);
    TransformTweens::Scale(t, end, time)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(delay)
        .SetEase(ease)
        .SetUnscaled(timeIndependant);
}

void YoYoButton::Stop() {
    playing = false;
    Tweens::Kill(&GetTransform(), true);
    GetTransform().SetLocalScale(initialScale);
}

void YoYoButton::SetInitialScaleAndPlay(const Vector3& scale) {
    initialScale = scale;
    Play();
}

void RepeatingMoveAnimation::Play() {
    if (sequence.IsActive()) {
        // Rewinding must come before the kill; otherwise a relative move would start from wherever
        // the last one stood, and the object would drift.
        sequence.Rewind();
        sequence.Kill();
    }
    Transform& t = GetTransform();
    sequence = Tweens::NewSequence();
    sequence.Append(TransformTweens::MoveLocal(t, direction, time).SetRelative(relative).SetLoops(4, LoopType::Yoyo))
        .AppendInterval(waitTime);
    sequence.SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).SetDelay(delay).SetTarget(&t);
}

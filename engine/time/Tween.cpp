/*
 * Implements tween handles as thin views onto states held by the TweenRunner. Calls first resolve
 * the slot and generation, and a handle that no longer matches does nothing or reads as zero or
 * false. Simple setters write straight into the state, while anything that moves the play position
 * or places children goes through the runner. Sequences build on two marks: `content`, the end of
 * what has been placed, and `lastStart`, where the latest addition began.
 */
#include "engine/time/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/time/Curve.h"
#include "engine/time/TweenRunner.h"
#include "engine/time/Tweens.h"

namespace engine {
namespace {

using detail::TweenRunner;
using detail::TweenState;

// Generation 0 is turned away here, so default-constructed handles never reach the runner.
TweenState* Resolve(std::uint32_t slot, std::uint32_t generation) {
    return generation ? TweenRunner::Get().Resolve(slot, generation) : nullptr;
}

void SetFlag(TweenState& s, std::uint16_t flag, bool on) {
    if (on) s.flags |= flag;
    else s.flags &= std::uint16_t(~flag);
}

}  // namespace

bool Tween::IsActive() const { return Resolve(slot_, generation_) != nullptr; }

// A tween still waiting out its delay counts as playing; one kept after completion does not.
bool Tween::IsPlaying() const {
    const TweenState* s = Resolve(slot_, generation_);
    return s && !(s->flags & (detail::kPaused | detail::kComplete));
}

bool Tween::IsComplete() const {
    const TweenState* s = Resolve(slot_, generation_);
    return s && (s->flags & detail::kComplete);
}

float Tween::Duration(bool includeLoops) const {
    const TweenState* s = Resolve(slot_, generation_);
    if (!s) return 0;
    return includeLoops ? float(TweenRunner::FullDuration(*s)) : s->duration;
}

float Tween::Elapsed() const {
    const TweenState* s = Resolve(slot_, generation_);
    return s ? float(s->position) : 0;
}

int Tween::CompletedLoops() const {
    const TweenState* s = Resolve(slot_, generation_);
    // A zero-length tween has no position to divide, so it reports its loop count once complete
    // and 0 before. Endless loops (-1) read as 1.
    if (!s || s->duration <= 0) return s && (s->flags & detail::kComplete) ? std::max(1, s->loops) : 0;
    // The small term absorbs rounding: 2.9999999995 loops counts as 3, not 2.
    return int(std::floor(s->position / s->duration + 1e-9));
}

// Also puts the overshoot and period back to their defaults, dropping values from an earlier call.
Tween& Tween::SetEase(Ease ease) { return SetEase(ease, EaseParams{}.overshootOrAmplitude, 0); }

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenState* s = Resolve(slot_, generation_)) {
        if (ease == Ease::None) ease = Tweens::DefaultEase();
        // Falls back to OutQuad when the default ease is itself None, or when Curve is asked for
        // before a curve was given.
        if (ease == Ease::None || (ease == Ease::Curve && !s->x->easeCurve)) ease = Ease::OutQuad;
        s->ease = ease;
        s->easeParams = {overshootOrAmplitude, period};
    }
    return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
    if (TweenState* s = Resolve(slot_, generation_)) {
        // The state keeps its own copy, so later edits to the caller's curve do not reach the
        // tween.
        s->x->easeCurve = std::make_shared<const Curve>(curve);
        s->ease = Ease::Curve;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenState* s = Resolve(slot_, generation_)) {
        // A child's place in its sequence is already worked out, so a new delay is ignored.
        if (s->flags & detail::kNested) return *this;
        s->delay = std::max(0.0f, seconds);
        // A sequence counts its delay as part of each loop: 3 s of content with a 0.5 s delay
        // makes a duration of 3.5.
        if (s->kind == detail::TweenKind::Sequence) s->duration = float(s->delay + s->x->content);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenState* s = Resolve(slot_, generation_)) {
        if (s->flags & detail::kNested) return *this;
        // Any negative count means forever, and 0 becomes a single loop.
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenState* s = Resolve(slot_, generation_)) SetFlag(*s, detail::kUnscaled, unscaled);
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // A negative scale becomes 0, which holds the tween still instead of running it backwards.
    if (TweenState* s = Resolve(slot_, generation_)) s->timeScale = std::max(0.0f, scale);
    return *this;
}

Tween& Tween::SetId(std::string_view id) {
    if (TweenState* s = Resolve(slot_, generation_)) s->x->id = id;
    return *this;
}

Tween& Tween::SetId(int id) {
    if (TweenState* s = Resolve(slot_, generation_)) {
        s->x->numberId = id;
        // The separate flag makes 0 usable as an id.
        s->x->hasNumberId = true;
    }
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (TweenState* s = Resolve(slot_, generation_)) {
        s->target = Ref<Object>(target);
        // The flag tells a tween that never had a target from one whose target was destroyed; only
        // the latter must be dropped.
        SetFlag(*s, detail::kHasTarget, target != nullptr);
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenState* s = Resolve(slot_, generation_)) SetFlag(*s, detail::kRelative, relative);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenState* s = Resolve(slot_, generation_)) SetFlag(*s, detail::kAutoKill, autoKill);
    return *this;
}

Tween& Tween::SetKeepOnSceneLoad(bool keep) {
    if (TweenState* s = Resolve(slot_, generation_)) SetFlag(*s, detail::kKeep, keep);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenState* s = Resolve(slot_, generation_)) s->x->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenState* s = Resolve(slot_, generation_)) {
        // Tested before the move below, because a moved-from std::function has no specified
        // content. An empty callback clears the flag.
        SetFlag(*s, detail::kHasOnUpdate, bool(callback));
        s->x->onUpdate = std::move(callback);
    }
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenState* s = Resolve(slot_, generation_)) s->x->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* s = Resolve(slot_, generation_)) s->x->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenState* s = Resolve(slot_, generation_)) s->x->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The runner gets the slot alone, so the Resolve above is what keeps an old handle from
    // killing a newer tween in a reused slot. Children are skipped, since their sequence controls
    // them.
    if (TweenState* s = Resolve(slot_, generation_); s && !(s->flags & detail::kNested))
        TweenRunner::Get().Kill(slot_, complete);
}

void Tween::Complete() {
    if (TweenState* s = Resolve(slot_, generation_); s && !(s->flags & detail::kNested))
        TweenRunner::Get().Complete(slot_);
}

void Tween::Pause() {
    if (TweenState* s = Resolve(slot_, generation_)) s->flags |= detail::kPaused;
}

void Tween::Play() {
    // Clears only the pause: a completed tween stays complete and needs Restart to run again.
    if (TweenState* s = Resolve(slot_, generation_)) s->flags &= std::uint16_t(~detail::kPaused);
}

void Tween::Restart() {
    // The second argument chooses the state afterwards: false plays on, while Rewind passes true
    // to stay paused.
    if (Resolve(slot_, generation_)) TweenRunner::Get().Restart(slot_, false);
}

void Tween::Rewind() {
    if (Resolve(slot_, generation_)) TweenRunner::Get().Restart(slot_, true);
}

// ---- Sequence ----

Sequence& Sequence::Append(Tween tween) {
    // Both handles must be live, or the sequence is left unchanged. After appending tweens of 1 s
    // and 2 s, the second starts at 1, and a Join then also starts at 1.
    if (TweenState* s = Resolve(slot_, generation_); s && Resolve(tween.slot_, tween.generation_))
        TweenRunner::Get().Place(slot_, tween.slot_, s->x->content, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenState* s = Resolve(slot_, generation_); s && Resolve(tween.slot_, tween.generation_))
        TweenRunner::Get().Place(slot_, tween.slot_, s->x->lastStart, false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (Resolve(slot_, generation_) && Resolve(tween.slot_, tween.generation_))
        TweenRunner::Get().Place(slot_, tween.slot_, std::max(0.0f, atSeconds), false);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    if (Resolve(slot_, generation_) && Resolve(tween.slot_, tween.generation_))
        TweenRunner::Get().Place(slot_, tween.slot_, 0, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Writes the timing directly instead of through Place, so it checks for a started sequence
    // itself.
    if (TweenState* s = Resolve(slot_, generation_); s && !(s->flags & detail::kStarted)) {
        // Must be taken before content grows, so that a following Join starts with the interval.
        // With content 2, delay 1 and an interval of 0.5, lastStart becomes 2, content 2.5 and
        // duration 3.5.
        s->x->lastStart = s->x->content;
        s->x->content += std::max(0.0f, seconds);
        s->duration = float(s->delay + s->x->content);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenState* s = Resolve(slot_, generation_); s && !(s->flags & detail::kStarted))
        TweenRunner::Get().ShiftContent(*s, std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenState* s = Resolve(slot_, generation_))
        TweenRunner::Get().PlaceCallback(slot_, s->x->content, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (Resolve(slot_, generation_))
        TweenRunner::Get().PlaceCallback(slot_, std::max(0.0f, atSeconds), std::move(callback));
    return *this;
}

}  // namespace engine

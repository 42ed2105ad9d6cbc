/*
 * Makes tweens as slots in the shared TweenRunner and controls them by handing the runner
 * predicates. A maker creates a slot of some kind, fills in its state and returns a handle of slot
 * and generation. The kill calls differ only in the predicate they pass to KillWhere, which also
 * serves as a plain search. The default ease and clock live in two variables here, reached through
 * their getters and setters.
 */
#include "engine/time/Tweens.h"

#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "engine/time/TweenRunner.h"

namespace engine {
namespace {
using detail::TweenRunner;
using detail::TweenState;

Ease g_defaultEase = Ease::OutQuad;
bool g_defaultUnscaled = false;
}  // namespace

Tween Tweens::MakeValue(std::unique_ptr<detail::TweenInterp> interp, float duration) {
    TweenRunner& runner = TweenRunner::Get();
    const std::uint32_t slot = runner.Create(detail::TweenKind::Value);
    TweenState& s = runner.At(slot);
    s.interp = std::move(interp);
    // Zero comes first in the max, so a NaN duration ends up as 0 just as a negative one does.
    s.duration = std::max(0.0f, duration);
    return Tween(slot, s.generation);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    TweenRunner& runner = TweenRunner::Get();
    const std::uint32_t slot = runner.Create(detail::TweenKind::Callback);
    TweenState& s = runner.At(slot);
    s.duration = std::max(0.0f, seconds);
    s.x->onComplete = std::move(callback);
    // The flag is only ever added: passing false leaves whatever clock Create gave the slot.
    if (unscaled) s.flags |= detail::kUnscaled;
    return Tween(slot, s.generation);
}

Sequence Tweens::NewSequence() {
    TweenRunner& runner = TweenRunner::Get();
    const std::uint32_t slot = runner.Create(detail::TweenKind::Sequence);
    return Sequence(slot, runner.At(slot).generation);
}

Tween Tweens::TimeScale(float end, float duration) {
    return To([] { return Time::TimeScale(); }, [](float s) { Time::SetTimeScale(s); }, end, duration);
}

int Tweens::Kill(const Object* target, bool complete) {
    // Without this exit a null target would compare equal to a tween whose Get() returns null.
    if (!target) return 0;
    return TweenRunner::Get().KillWhere(complete, [&](const TweenState& s) {
        return (s.flags & detail::kHasTarget) && s.target.Get() == target;
    });
}

int Tweens::KillById(std::string_view id, bool complete) {
    return TweenRunner::Get().KillWhere(complete, [&](const TweenState& s) { return s.x->id == id; });
}

int Tweens::KillById(int id, bool complete) {
    // The flag is tested first, so a tween that was given no number cannot match on whatever
    // numberId holds.
    return TweenRunner::Get().KillWhere(complete, [&](const TweenState& s) { return s.x->hasNumberId && s.x->numberId == id; });
}

int Tweens::KillAll(bool complete) {
    return TweenRunner::Get().KillWhere(complete, [](const TweenState&) { return true; });
}

bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    bool found = false;
    // The predicate returns false for each tween, so KillWhere kills nothing and merely walks the
    // tweens while the lambda records a match.
    TweenRunner::Get().KillWhere(false, [&](const TweenState& s) {
        found = found || ((s.flags & detail::kHasTarget) && s.target.Get() == target);
        return false;
    });
    return found;
}

int Tweens::ActiveCount() { return TweenRunner::Get().ActiveCount(); }

Ease Tweens::DefaultEase() { return g_defaultEase; }
void Tweens::SetDefaultEase(Ease ease) { g_defaultEase = ease == Ease::None ? Ease::OutQuad : ease; }
bool Tweens::DefaultUnscaled() { return g_defaultUnscaled; }
void Tweens::SetDefaultUnscaled(bool unscaled) { g_defaultUnscaled = unscaled; }

}  // namespace engine

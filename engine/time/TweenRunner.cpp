/*
 * Advances tweens once a frame and keeps them in numbered slots that outlive each tween. Update
 * walks the top-level slots and either renders a value tween directly or hands it to Step, which
 * deals with the delay, start, end and callbacks. Step moves the playhead through Goto, which cuts
 * the move into one RenderSpan per loop; a sequence's span goes on through SequenceGoto and
 * ChildGoto, and back into Goto for each child it reaches. User callbacks may kill tweens at
 * nearly any point, so death only marks a slot and bumps its generation, and Compact recycles it
 * later.
 */
#include "engine/time/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Curve.h"
#include "engine/time/Time.h"
#include "engine/time/Tweens.h"

namespace engine::detail {
namespace {

std::unique_ptr<TweenRunner>& Current() {
    static std::unique_ptr<TweenRunner> runner;
    return runner;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The wait before a tween starts; a sequence's delay is inside each of its loops instead.
double PreDelay(const TweenState& s) { return s.kind == TweenKind::Sequence ? 0.0 : s.delay; }

}  // namespace

void RunCallback(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    // Copy it: the callback may kill its own tween, which clears the stored one.
    const std::function<void()> call = callback;
    LifeCycle::Guard(nullptr, what, [&] { call(); });
}

TweenRunner& TweenRunner::Get() {
    // A runner made while no engine existed has inactive hooks too, so it is replaced, along with
    // its tweens, on the first call after an engine appears.
    auto& runner = Current();
    // A runner made for an engine that has gone away is dropped with everything in it.
    if (runner && Engine::Exists() && !runner->tweensHook_.Active()) runner.reset();
    if (!runner) runner.reset(new TweenRunner());
    return *runner;
}

TweenRunner::TweenRunner() {
    if (!Engine::Exists()) return;  // tweens made without an engine never advance
    Engine& engine = Engine::Instance();
    tweensHook_ = engine.OnTweens.Subscribe([this] { Update(); });
    // Compacting here releases the dropped tweens' setters and callbacks at quit instead of
    // leaving them for another pass.
    quitHook_ = engine.OnQuit.Subscribe([this] {
        for (std::uint32_t slot : active_) Drop(slot);
        Compact();
    });
    sceneHook_ = SceneManager::ActiveSceneChanged().Subscribe(
        [this](const std::string&, Scene& next) { OnSceneChanged(next); });
}

std::uint32_t TweenRunner::Create(TweenKind kind) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // Chunks hold 256 slots and are allocated one by one, so growing the list never moves a
        // TweenState. Code that holds a reference across a callback relies on this, as the
        // callback may create tweens. When count_ reaches 256, 256 >> 8 is 1 and a second chunk is
        // added.
        if ((count_ >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
        slot = count_++;
    }
    Clear(slot);
    TweenState& s = At(slot);
    s.kind = kind;
    s.flags = kAlive | kAutoKill | kFreshLoop;
    if (Tweens::DefaultUnscaled()) s.flags |= kUnscaled;
    s.ease = kind == TweenKind::Sequence ? Ease::Linear : Tweens::DefaultEase();
    if (s.ease == Ease::None) s.ease = Ease::OutQuad;
    // Update skips a tween while its start frame lies ahead: one made in frame 10 first advances
    // in the pass of frame 11.
    s.startFrame = std::int32_t(Time::FrameCount() + 1);
    s.x->scene = Engine::Exists() ? &SceneManager::ActiveScene() : nullptr;
    active_.push_back(slot);
    return slot;
}

// Excludes the delay. Zero loops count as one, so a duration of 2 gives 2 with loops 0 or 1 and 6
// with loops 3.
double TweenRunner::FullDuration(const TweenState& s) {
    if (s.loops < 0) return kInfinity;
    return double(s.duration) * std::max(1, s.loops);
}

// Counts by flags because active_ also holds dead tweens, and children just moved into a sequence,
// until the next compaction.
int TweenRunner::ActiveCount() const {
    int n = 0;
    for (std::uint32_t slot : active_) {
        const TweenState& s = const_cast<TweenRunner*>(this)->At(slot);
        n += (s.flags & kAlive) && !(s.flags & kNested);
    }
    return n;
}

float TweenRunner::Eased(const TweenState& s, double p) const {
    if (s.ease == Ease::Linear) return float(p);
    if (s.ease == Ease::Curve && s.x->easeCurve) {
        const Curve& c = *s.x->easeCurve;
        // Stretches the progress over the curve's own time range: with keys from 2 to 4, a
        // progress of 0.25 is read at 2.5.
        return c.Evaluate(c.StartTime() + float(p) * (c.EndTime() - c.StartTime()));
    }
    return EaseValue(s.ease, float(p), s.easeParams);
}

void TweenRunner::SetPosition(TweenState& s, double position) {
    s.position = position;
    const double d = s.duration;
    if (d <= 0) {
        s.loop = 0;
        s.loopStart = 0;
        return;
    }
    // At the very end the last loop is still current.
    double loop = std::floor(position / d);
    // With a duration of 2 and 3 loops, position 6 would floor to loop 3, which does not exist;
    // the limit gives loop 2, starting at 4.
    if (s.loops >= 0) loop = std::min(loop, double(std::max(0, s.loops - 1)));
    s.loop = std::int32_t(loop);
    s.loopStart = loop * d;
}

void TweenRunner::Update() {
    const std::int64_t frame = Time::FrameCount();
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    // Tweens made during the pass wait for the next frame (their start frame says so anyway).
    const std::size_t n = active_.size();
    // Walks by index because a callback may append to active_ and reallocate it. Deaths in the
    // pass leave their entries in place, so the indexes still hold until the compaction after the
    // loop.
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t slot = active_[i];
        TweenState& s = At(slot);
        if ((s.flags & (kAlive | kPaused | kNested)) != kAlive || s.startFrame > frame) continue;
        // A tween whose target is gone is removed before its setter can run again, and without
        // OnKill.
        if ((s.flags & kHasTarget) && !s.target.Get()) {
            Drop(slot);
            continue;
        }
        const double dt = ((s.flags & kUnscaled) ? unscaled : scaled) * s.timeScale;
        // The common frame of a playing value tween: within one loop, no callbacks due.
        if (s.kind == TweenKind::Value && (s.flags & (kStarted | kComplete | kHasOnUpdate | kWaiting)) == kStarted &&
            s.duration > 0) {
            const double to = s.position + dt;
            const double d = s.duration;
            const double local = to - s.loopStart;
            // Reaching the end of a loop or of the whole tween falls through to Step, which
            // handles loop changes and completion. With a duration of 1 and loopStart 2, moving
            // from 2.5 to 2.6 stays here with local 0.6.
            if (local < d && (s.loops < 0 || to < FullDuration(s))) {
                s.position = to;
                const bool backwards = s.loopType == LoopType::Yoyo && (s.loop & 1);
                const int increments = s.loopType == LoopType::Incremental ? s.loop : 0;
                try {
                    s.interp->Apply(Eased(s, (backwards ? d - local : local) / d), increments);
                } catch (...) {
                    LifeCycle::ReportFailure(nullptr, "tween");
                    Drop(slot);
                }
                continue;
            }
        }
        try {
            Step(slot, dt);
        } catch (...) {
            // A throwing setter would throw every frame: the tween goes.
            LifeCycle::ReportFailure(nullptr, "tween");
            Drop(slot);
        }
    }
    if (dirty_) Compact();
}

// The start value is read before OnStart runs, so a change the callback makes to the animated
// value does not alter where the tween begins.
void TweenRunner::Start(TweenState& s) {
    s.flags |= kStarted | kFreshLoop;
    if (s.interp) s.interp->Capture(s.flags & kRelative);
    RunCallback(s.x->onStart, "tween OnStart");
}

void TweenRunner::Step(std::uint32_t slot, double dt) {
    TweenState& s = At(slot);
    const std::uint32_t generation = s.generation;
    // A callback can kill this tween. The state stays readable, since slots are not recycled at
    // once, but the generation has moved on, so this must be checked after each callback before
    // going further.
    auto alive = [&] { return s.generation == generation && (s.flags & kAlive); };
    const double delay = PreDelay(s);
    if (s.delayElapsed < delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed < delay) return;
        // Time beyond the delay is played at once: with a delay of 0.5, 0.45 elapsed and a dt of
        // 0.1, the tween begins 0.05 in.
        dt = s.delayElapsed - delay;
        s.delayElapsed = delay;
    }
    s.flags &= ~kWaiting;
    if (!(s.flags & kStarted)) {
        Start(s);
        if (!alive()) return;
    }
    if (s.flags & kComplete) return;  // kept after its end (no auto-kill)
    const double full = FullDuration(s);
    // Clamping makes the last position equal `full` exactly, which is what the `to < full` test
    // below relies on to detect the end.
    const double to = std::min(s.position + dt, full);
    Goto(s, to, true);
    if (!alive()) return;
    if (s.x->onUpdate) RunCallback(s.x->onUpdate, "tween OnUpdate");
    if (!alive() || to < full) return;
    s.flags |= kComplete;
    // Goto reports only the loops it leaves behind, and the last one is never left. Of 3 loops,
    // two are reported there and the third here.
    if (s.x->onStepComplete) {
        RunCallback(s.x->onStepComplete, "tween OnStepComplete");
        if (!alive()) return;
    }
    RunCallback(s.x->onComplete, "tween OnComplete");
    if (alive() && (s.flags & kAutoKill)) Kill(slot, false);
}

// Moves the playhead to `to` (seconds after the delay), through every loop in between.
void TweenRunner::Goto(TweenState& s, double to, bool callbacks) {
    const double d = s.duration;
    // Read before SetPosition overwrites it; callbacks fired during the move already see the new
    // position.
    const double from = s.position;
    SetPosition(s, to);
    if (d <= 0) {
        RenderSpan(s, std::max(0, s.loops - 1), 0, 0, callbacks);
        return;
    }
    const double full = FullDuration(s);
    // Splits a position into a loop and the time within it. With a duration of 2 and 3 loops, 3
    // gives loop 1 at 1, and 6 gives loop 2 at 2 rather than a fourth loop at 0.
    auto split = [&](double pos, std::int64_t& loop, double& local) {
        if (pos >= full) {
            loop = std::max(0, s.loops - 1);
            local = d;
            return;
        }
        loop = std::int64_t(std::floor(pos / d));
        local = pos - double(loop) * d;
    };
    std::int64_t fromLoop, toLoop;
    double fromLocal, toLocal;
    split(from, fromLoop, fromLocal);
    split(to, toLoop, toLocal);
    const std::uint32_t generation = s.generation;
    auto alive = [&] { return s.generation == generation && (s.flags & kAlive); };
    // A sequence that starts over needs its children put back to their beginnings between loops. A
    // yoyo loop carries on from where the last one ended, so it needs no such jump.
    const bool rewinds = s.kind == TweenKind::Sequence && s.loopType != LoopType::Yoyo;
    if (to >= from) {
        while (fromLoop < toLoop) {
            RenderSpan(s, fromLoop, fromLocal, d, callbacks);
            if (!alive()) return;
            if (callbacks && s.x->onStepComplete) {
                RunCallback(s.x->onStepComplete, "tween OnStepComplete");
                if (!alive()) return;
            }
            ++fromLoop;
            fromLocal = 0;
            if (rewinds) SequenceGoto(s, d, 0, false, false);
            // Set after the finished loop's render has cleared it, so a sequence callback at time
            // 0 fires again in the new loop.
            s.flags |= kFreshLoop;
        }
    } else {
        while (fromLoop > toLoop) {
            RenderSpan(s, fromLoop, fromLocal, 0, false);
            --fromLoop;
            fromLocal = d;
            // Going back into an earlier loop, the children are first moved silently to the
            // sequence's end, since that loop is then undone from its end.
            if (rewinds) SequenceGoto(s, 0, d, false, false);
        }
    }
    RenderSpan(s, toLoop, fromLocal, toLocal, callbacks);
}

void TweenRunner::RenderSpan(TweenState& s, std::int64_t loop, double fromLocal, double toLocal, bool callbacks) {
    const double d = s.duration;
    const bool backwards = s.loopType == LoopType::Yoyo && (loop & 1);
    const bool fresh = s.flags & kFreshLoop;
    s.flags &= ~kFreshLoop;
    // Odd yoyo loops run mirrored: with a duration of 2, local 0.5 is drawn as 1.5.
    auto timeline = [&](double local) { return backwards ? d - local : local; };
    switch (s.kind) {
        case TweenKind::Value: {
            // A tween without duration lands on its end value, or back on its start value if its
            // last loop is a mirrored one, as with yoyo and 2 loops.
            const double p = d > 0 ? timeline(toLocal) / d : (backwards ? 0.0 : 1.0);
            // The finished loops are added to the progress: a float going from 0 to 10, halfway
            // through loop 2 with linear ease, is set to 25.
            const int increments = s.loopType == LoopType::Incremental ? int(loop) : 0;
            s.interp->Apply(Eased(s, p), increments);
            break;
        }
        case TweenKind::Callback: break;
        case TweenKind::Sequence: {
            // A sequence's ease bends its time, not a value. If the ease turns back, `to` falls
            // below `from` and SequenceGoto plays that stretch in reverse.
            auto eased = [&](double t) { return s.ease == Ease::Linear || d <= 0 ? t : double(Eased(s, t / d)) * d; };
            SequenceGoto(s, eased(timeline(fromLocal)), eased(timeline(toLocal)), callbacks, fresh && !backwards);
            break;
        }
    }
}

// Plays a sequence's timeline from `from` to `to` (seconds, leading delay included): children in
// order going forward, in reverse going back. `inclusive`: callbacks exactly at `from` fire.
void TweenRunner::SequenceGoto(TweenState& s, double from, double to, bool callbacks, bool inclusive) {
    const double lead = s.delay;
    const std::uint32_t generation = s.generation;
    auto alive = [&] { return s.generation == generation && (s.flags & kAlive); };
    const std::size_t n = s.x->items.size();
    if (to >= from) {
        for (std::size_t i = 0; i < n && alive(); ++i) {
            const SequenceItem& item = s.x->items[i];
            const double start = lead + item.start;
            if (!item.slot) {
                if (callbacks && start <= to && (start > from || (inclusive && start >= from)))
                    RunCallback(item.callback, "sequence callback");
                continue;
            }
            if (start > to || start + item.span < from) continue;
            // The clamp lets a child finish when a frame steps past its end: a child at 1 with
            // span 2, played from 2.5 to 3.5, is put at 2.
            ChildGoto(item.slot, std::clamp(to - start, 0.0, item.span), callbacks);
        }
    } else {
        // Reverse order matters when children move the same value: the earliest child writes last,
        // so its start value is the one that remains.
        for (std::size_t i = n; i-- > 0 && alive();) {
            const SequenceItem& item = s.x->items[i];
            const double start = lead + item.start;
            if (!item.slot) {
                if (callbacks && start < from && start >= to) RunCallback(item.callback, "sequence callback");
                continue;
            }
            if (start > from || start + item.span < to) continue;
            ChildGoto(item.slot, std::clamp(to - start, 0.0, item.span), callbacks);
        }
    }
}

// `pos` counts from the child's place in the sequence and includes the child's own delay. The
// child's pause flag and time scale are not consulted; its sequence alone sets its time.
void TweenRunner::ChildGoto(std::uint32_t slot, double pos, bool callbacks) {
    TweenState& c = At(slot);
    if (!(c.flags & kAlive)) return;
    if ((c.flags & kHasTarget) && !c.target.Get()) {
        c.flags &= ~kAlive;  // freed with its sequence; never rendered again
        ++c.generation;
        return;
    }
    const std::uint32_t generation = c.generation;
    auto alive = [&] { return c.generation == generation && (c.flags & kAlive); };
    const double p = pos - PreDelay(c);
    if (p < 0) {
        // The playhead went back into the child's delay, so a child that had moved returns to its
        // start, without callbacks.
        if ((c.flags & kStarted) && c.position > 0) {
            Goto(c, 0, false);
            c.flags &= ~kComplete;
        }
        return;
    }
    // A child starts when the playhead first reaches it, so it reads its start value after earlier
    // children have had their effect.
    if (!(c.flags & kStarted)) {
        Start(c);
        if (!alive()) return;
    }
    const double full = FullDuration(c);
    const double to = std::min(p, full);
    // A child resting at its end can be rendered there again; remembering this keeps OnComplete
    // from firing twice. Moving back before the end clears the flag, so the next loop reports
    // completion again.
    const bool wasComplete = c.flags & kComplete;
    Goto(c, to, callbacks);
    if (!alive()) return;
    if (callbacks && c.x->onUpdate) RunCallback(c.x->onUpdate, "tween OnUpdate");
    if (!alive()) return;
    if (to >= full) {
        c.flags |= kComplete;
        if (!wasComplete && callbacks) {
            RunCallback(c.x->onStepComplete, "tween OnStepComplete");
            if (alive()) RunCallback(c.x->onComplete, "tween OnComplete");
        }
    } else {
        c.flags &= ~kComplete;
    }
}

// Jumps to the end silently: OnStart, if still due, and OnComplete run, but not OnUpdate,
// OnStepComplete or a sequence's inner callbacks.
void TweenRunner::Complete(std::uint32_t slot) {
    TweenState& s = At(slot);
    if (!(s.flags & kAlive) || (s.flags & kComplete)) return;
    const std::uint32_t generation = s.generation;
    auto alive = [&] { return s.generation == generation && (s.flags & kAlive); };
    s.delayElapsed = PreDelay(s);
    s.flags &= ~kWaiting;
    if (!(s.flags & kStarted)) {
        Start(s);
        if (!alive()) return;
    }
    if (s.loops < 0 && s.duration > 0) {
        // Infinite: the end of the current loop.
        const std::int64_t loop = std::int64_t(std::floor(s.position / s.duration));
        RenderSpan(s, loop, s.position - double(loop) * s.duration, s.duration, false);
        // With a duration of 2 and position 5, loop 2 is rendered to its end and the position
        // becomes 6.
        SetPosition(s, double(loop + 1) * s.duration);
    } else {
        Goto(s, FullDuration(s), false);
    }
    if (!alive()) return;
    s.flags |= kComplete;
    RunCallback(s.x->onComplete, "tween OnComplete");
    if (alive() && (s.flags & kAutoKill) && !(s.flags & kNested)) Kill(slot, false);
}

void TweenRunner::Kill(std::uint32_t slot, bool complete) {
    TweenState& s = At(slot);
    if (!(s.flags & kAlive)) return;
    const std::uint32_t generation = s.generation;
    if (complete && !(s.flags & kComplete)) {
        Complete(slot);
        if (s.generation != generation || !(s.flags & kAlive)) return;  // auto-killed on completion
    }
    // Marked dead before OnKill runs, so a handle used inside the callback is already stale and a
    // second Kill returns early. Children of a killed sequence go without their own OnKill.
    s.flags &= ~kAlive;
    ++s.generation;
    std::function<void()> onKill = std::move(s.x->onKill);
    RunCallback(onKill, "tween OnKill");
    Free(slot);
}

void TweenRunner::Drop(std::uint32_t slot) {
    TweenState& s = At(slot);
    if (!(s.flags & kAlive)) return;
    s.flags &= ~kAlive;
    ++s.generation;
    Free(slot);
}

void TweenRunner::Free(std::uint32_t slot) {
    TweenState& s = At(slot);
    dirty_ = true;
    // Children go with their sequence.
    for (const SequenceItem& item : s.x->items)
        if (item.slot) {
            TweenState& c = At(item.slot);
            if (c.flags & kAlive) {
                c.flags &= ~kAlive;
                ++c.generation;
            }
            Free(item.slot);
        }
    s.x->items.clear();
    // Slots are reused only after the next pass compacts; until then handles read stale.
    if (s.flags & kNested) {
        // A nested slot may no longer be in active_, where Compact would find it, so it is queued
        // separately. Clearing the flag keeps it from being queued twice.
        s.flags &= ~kNested;
        pendingFree_.push_back(slot);
    }
}

void TweenRunner::Compact() {
    dirty_ = false;
    std::vector<std::uint32_t> freed;
    std::erase_if(active_, [&](std::uint32_t slot) {
        TweenState& s = At(slot);
        if (s.flags & kAlive) return bool(s.flags & kNested);  // moved into a sequence
        freed.push_back(slot);
        return true;
    });
    freed.insert(freed.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
    // A child that was nested and freed between two compactions appears in both lists. Without
    // removing the duplicate, its slot would be handed to two tweens.
    std::sort(freed.begin(), freed.end());
    freed.erase(std::unique(freed.begin(), freed.end()), freed.end());
    for (std::uint32_t slot : freed) {
        Clear(slot);  // releases callbacks and setters
        freeSlots_.push_back(slot);
    }
}

void TweenRunner::Clear(std::uint32_t slot) {
    Chunk& chunk = *chunks_[slot >> kChunkBits];
    TweenState& s = chunk.states[slot & kChunkMask];
    TweenExtra& x = chunk.extras[slot & kChunkMask];
    // The generation survives the reset so that old handles keep failing to match after reuse. A
    // counter that wrapped to 0 becomes 1.
    const std::uint32_t generation = s.generation == 0 ? 1 : s.generation;
    s = TweenState{};
    x = TweenExtra{};
    s.generation = generation;
    s.x = &x;
}

void TweenRunner::OnSceneChanged(const Scene& next) {
    // Tweens made by the new scene's objects while it was built carry it already.
    for (std::uint32_t slot : active_) {
        TweenState& s = At(slot);
        // Children are left to their sequence, which is judged by its own scene and keep flag.
        // Drop leaves active_ unchanged, so this loop can go on.
        if ((s.flags & kAlive) && !(s.flags & (kKeep | kNested)) && s.x->scene != &next) Drop(slot);
    }
}

bool TweenRunner::Place(std::uint32_t sequence, std::uint32_t child, double at, bool prepend) {
    TweenState& s = At(sequence);
    TweenState& c = At(child);
    if (s.flags & (kStarted | kNested)) {
        Log::Error("Sequence: a tween was added to a sequence that has started or is nested itself; it plays on its own");
        return false;
    }
    if (sequence == child || (c.flags & (kNested | kStarted))) {
        Log::Error("Sequence: a tween that is nested already or has started cannot be added; it plays on its own");
        return false;
    }
    // An endless child would give the sequence an infinite length.
    if (c.loops < 0) {
        Log::Error("Sequence: a tween with infinite loops was added; it plays one loop");
        c.loops = 1;
    }
    c.flags |= kNested;
    // Has the next compaction take the child out of the top-level list.
    dirty_ = true;
    // A child with a delay of 0.5, a duration of 1 and 2 loops takes up 2.5 seconds.
    const double span = PreDelay(c) + FullDuration(c);
    if (prepend) {
        ShiftContent(s, span);
        at = 0;
    }
    s.x->items.push_back({at, span, child, {}});
    // Items play in list order, so the prepended one must also come first in the list.
    if (prepend) std::rotate(s.x->items.begin(), s.x->items.end() - 1, s.x->items.end());
    s.x->lastStart = at;
    s.x->content = std::max(s.x->content, at + span);
    // The leading delay is part of the duration, and so is repeated in each loop; item times leave
    // it out, and SequenceGoto adds it back.
    s.duration = float(s.delay + s.x->content);
    return true;
}

void TweenRunner::PlaceCallback(std::uint32_t sequence, double at, std::function<void()> callback) {
    TweenState& s = At(sequence);
    if (s.flags & kStarted) {
        Log::Error("Sequence: a callback was added after the sequence started; ignored");
        return;
    }
    // Slot 0 marks the item as a callback, which works because no tween is ever given slot 0.
    s.x->items.push_back({at, 0, 0, std::move(callback)});
    s.x->lastStart = at;
    s.x->content = std::max(s.x->content, at);
    s.duration = float(s.delay + s.x->content);
}

void TweenRunner::ShiftContent(TweenState& s, double seconds) {
    for (SequenceItem& item : s.x->items) item.start += seconds;
    s.x->content += seconds;
    s.x->lastStart += seconds;
    s.duration = float(s.delay + s.x->content);
}

// Rewinds silently and keeps kStarted, so the start values read the first time are used again and
// OnStart does not run a second time. A nested tween is left to its sequence.
void TweenRunner::Restart(std::uint32_t slot, bool paused) {
    TweenState& s = At(slot);
    if (!(s.flags & kAlive) || (s.flags & kNested)) return;
    if (s.flags & kStarted) Goto(s, 0, false);
    SetPosition(s, 0);
    s.delayElapsed = 0;
    s.flags &= ~(kComplete | kPaused);
    // Rewinding used up kFreshLoop, so it is set again for callbacks at time 0.
    s.flags |= kFreshLoop | kWaiting;
    if (paused) s.flags |= kPaused;
}

}  // namespace engine::detail

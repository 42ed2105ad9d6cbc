#pragma once
// Tween handles. A Tween names one running tween (a value tween, a delayed call or a sequence);
// it is a small value, safe to keep and copy: once the tween is killed (or completes and is
// removed) every handle to it reads as inactive and its setters do nothing.
//
// Timing: a new tween first advances in the tween phase of the next frame (never by the time of
// the frame that made it). It waits its delay,
// then reads its start value (through the getter), then plays `duration` seconds per loop on its
// clock (scaled by default, or unscaled) times its own time scale. Callbacks: OnStart once after
// the delay, OnUpdate each frame it plays, OnStepComplete at the end of each loop, OnComplete at
// the end, OnKill when it leaves the system (after OnComplete, or on a kill). A tween whose target
// has been destroyed is dropped silently: none of its callbacks or setters run again.
// Kill(false) stops a tween where it is; Kill(true) first jumps to its end and calls OnComplete
// (a jump runs no sequence callbacks on the way). Loading a scene drops, silently, every tween
// not marked SetKeepOnSceneLoad that was made before the new scene began to build.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/time/Ease.h"

namespace engine {

class Object;
class Curve;

enum class LoopType : std::uint8_t {
    Restart,      // each loop plays from the start again
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

enum class RotateMode : std::uint8_t {
    Shortest,  // slerp along the shortest arc to the end rotation
    Euler,     // interpolate the Euler angles themselves: 0 -> 720 turns twice
};

class Tween {
public:
    Tween() = default;

    // Alive: neither killed nor completed and removed.
    bool IsActive() const;
    bool IsPlaying() const;  // alive and not paused
    bool IsComplete() const;
    // One loop, in seconds; with loops, the whole run (infinite loops: infinity). Delays excluded.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended (over all loops).
    float Elapsed() const;
    int CompletedLoops() const;

    // Ease::None picks the default ease (Tweens::DefaultEase).
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    // The eased progress is the curve's value across its keys' time span.
    Tween& SetEase(const Curve& curve);
    // Before the first loop only (a sequence's delay repeats before each of its loops).
    Tween& SetDelay(float seconds);
    // -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTimeScale(float scale);
    Tween& SetId(std::string_view id);
    Tween& SetId(int id);  // a number id, apart from text ids
    // Killed by Tweens::Kill(target) and dropped once the target is destroyed.
    Tween& SetTarget(Object* target);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Off: the tween stays (complete) after it ends, for Restart.
    Tween& SetAutoKill(bool autoKill);
    // A scene load kills every tween but those kept.
    Tween& SetKeepOnSceneLoad(bool keep = true);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Kill(bool complete = false);
    void Complete();  // jumps to the end; for infinite loops, to the end of the current loop
    void Pause();
    void Play();
    // From the start again, delay included; start values are kept.
    void Restart();
    // Back to the start (delay included, start values shown) and paused; Play resumes.
    void Rewind();

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class Tweens;
    friend class Sequence;
    Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a tween
};

// A timeline of tweens, intervals and callbacks, itself a tween. Children are placed while the
// sequence has not started; once added, a child is played by the sequence only (its own clock,
// delay-before-start and scene rules no longer apply; its delay shifts it inside the sequence).
// A sequence's default ease is Linear; its delay is a leading interval repeated on every loop.
// Its callbacks fire when play crosses them (either way in a yoyo), not when it jumps.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    // At the start of the last tween, callback or interval added.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    // Moves everything placed so far later by the tween's length.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class Tweens;
    using Tween::Tween;
};

}  // namespace engine

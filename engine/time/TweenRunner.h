#pragma once
// Internal: the store and the frame pass behind Tween handles. One runner per Engine, made on
// first use; it advances its tweens in the engine's tween phase and kills the unkept ones when
// the active scene changes. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Ease.h"
#include "engine/time/Tween.h"
#include "engine/time/TweenInterp.h"

namespace engine {
class Scene;
class Curve;
}

namespace engine::detail {

enum class TweenKind : std::uint8_t { Value, Callback, Sequence };

enum TweenFlag : std::uint16_t {
    kAlive = 1 << 0,
    kStarted = 1 << 1,  // the delay is over and the start values are read
    kComplete = 1 << 2,
    kPaused = 1 << 3,
    kUnscaled = 1 << 4,
    kKeep = 1 << 5,     // survives scene loads
    kNested = 1 << 6,   // played by a sequence
    kHasTarget = 1 << 7,
    kRelative = 1 << 8,
    kAutoKill = 1 << 9,
    kFreshLoop = 1 << 10,  // the next render starts a loop: callbacks at its first instant fire
    kHasOnUpdate = 1 << 11,
    kWaiting = 1 << 12,  // restarted: waits its delay again before it plays
};

struct SequenceItem {
    double start = 0;  // in the sequence's content, before its leading delay
    double span = 0;
    std::uint32_t slot = 0;  // the child; 0 for a callback
    std::function<void()> callback;
};

// What only events read, kept apart so the frame pass walks small states.
struct TweenExtra {
    std::shared_ptr<const Curve> easeCurve;
    std::string id;
    std::int64_t numberId = 0;
    bool hasNumberId = false;
    const Scene* scene = nullptr;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::vector<SequenceItem> items;
    double content = 0;    // a sequence's length before its leading delay
    double lastStart = 0;  // where Join places
};

// What the frame pass reads: the first cache line holds all a playing value tween needs.
struct alignas(64) TweenState {
    std::uint16_t flags = 0;
    TweenKind kind = TweenKind::Value;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    std::int32_t loops = 1;  // -1: forever
    std::int32_t startFrame = 0;
    float duration = 0;  // one loop; a sequence's includes its leading delay
    float timeScale = 1;
    std::int32_t loop = 0;  // the current loop
    double position = 0;    // seconds played after the delay, over all loops
    double loopStart = 0;   // the position at which the current loop began
    std::unique_ptr<TweenInterp> interp;
    EaseParams easeParams;
    // Read on events, targets and delays.
    std::uint32_t generation = 1;
    float delay = 0;
    double delayElapsed = 0;
    TweenExtra* x = nullptr;  // this slot's extra, for the slot's life
    Ref<Object> target;
};

class TweenRunner {
public:
    // The runner of the current engine (a fresh one after an engine went away).
    static TweenRunner& Get();

    std::uint32_t Create(TweenKind kind);
    // Null for a stale handle.
    TweenState* Resolve(std::uint32_t slot, std::uint32_t generation) {
        if (slot == 0 || slot >= count_) return nullptr;
        TweenState& s = At(slot);
        return s.generation == generation && (s.flags & kAlive) ? &s : nullptr;
    }
    TweenState& At(std::uint32_t slot) { return chunks_[slot >> kChunkBits]->states[slot & kChunkMask]; }

    void Update();
    void Kill(std::uint32_t slot, bool complete);
    void Complete(std::uint32_t slot);
    void Restart(std::uint32_t slot, bool paused);
    // Adds `child` to `sequence` at `at` seconds of its content; false (logged) if it cannot.
    bool Place(std::uint32_t sequence, std::uint32_t child, double at, bool prepend);
    void PlaceCallback(std::uint32_t sequence, double at, std::function<void()> callback);
    void ShiftContent(TweenState& sequence, double seconds);

    template <class Match> int KillWhere(bool complete, Match match) {
        int count = 0;
        for (std::size_t i = 0; i < active_.size(); ++i) {
            const std::uint32_t slot = active_[i];
            TweenState& s = At(slot);
            if (!(s.flags & kAlive) || (s.flags & kNested) || !match(s)) continue;
            ++count;
            Kill(slot, complete);
        }
        return count;
    }
    int ActiveCount() const;

    static double FullDuration(const TweenState& s);

private:
    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkMask = (1u << kChunkBits) - 1;
    struct Chunk {
        std::array<TweenState, 1u << kChunkBits> states;
        std::array<TweenExtra, 1u << kChunkBits> extras;
    };

    TweenRunner();
    void Step(std::uint32_t slot, double dt);
    void Start(TweenState& s);
    void Goto(TweenState& s, double to, bool callbacks);
    void RenderSpan(TweenState& s, std::int64_t loop, double fromLocal, double toLocal, bool callbacks);
    void SequenceGoto(TweenState& s, double from, double to, bool callbacks, bool inclusive);
    void ChildGoto(std::uint32_t slot, double pos, bool callbacks);
    void Drop(std::uint32_t slot);  // removes without callbacks
    void Free(std::uint32_t slot);
    void Clear(std::uint32_t slot);  // back to a fresh state, keeping the generation
    void Compact();
    static void SetPosition(TweenState& s, double position);
    void OnSceneChanged(const Scene& next);
    float Eased(const TweenState& s, double p) const;

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::uint32_t count_ = 1;  // slot 0 is never handed out
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> active_;   // top-level tweens in creation order (dead ones until compaction)
    std::vector<std::uint32_t> pendingFree_;
    bool dirty_ = false;  // something died or moved into a sequence since the last compaction
    Subscription tweensHook_, quitHook_, sceneHook_;
};

// True while `call` runs callbacks: a helper for the callback barrier.
void RunCallback(const std::function<void()>& callback, const char* what);

}  // namespace engine::detail

/*
 * Runs coroutines on behalf of components, with one entry per started routine in a single
 * scheduler created on first use. Start resumes the body at once; each wait it meets comes back
 * through detail::Suspend and is stored in the entry named by current_. The engine's OnRoutines
 * event drives Update, which resumes the entries whose wait is over. Stopping marks an entry and
 * destroys its coroutine frame, at once or as soon as it suspends; Update removes the marked
 * entries at the end of its pass.
 */
#include "engine/time/Routine.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Scaled and real waits end once the clock is this close, so float steps summing to the wait
// (0.1 x 10) do not take one frame more.
constexpr double kClockSlack = 1e-6;

// Held by unique_ptr, so a reference to an entry stays good when a routine starts another and the
// list grows.
struct Entry {
    std::uint64_t id = 0;
    Component* owner = nullptr;  // compared only; `ownerRef` says whether it still lives
    Ref<Component> ownerRef;
    // Owns the coroutine frame. `resume` only borrows a handle, and differs from this one while a
    // nested routine is waiting.
    std::coroutine_handle<Routine::promise_type> root;
    std::coroutine_handle<> resume;  // the innermost coroutine waiting
    detail::RoutineWait wait;
    std::int64_t waitFrame = 0;  // the frame the wait began in; it ends in a later one
    // True while the body is on the call stack, when its frame must not be destroyed.
    bool running = false;
    bool stopped = false;
};

class Scheduler {
public:
    static Scheduler& Get() {
        static std::unique_ptr<Scheduler> current;
        // An existing engine without an active hook means that nothing would call Update, so the
        // scheduler is replaced. The old one goes before the new one is built: the other way
        // round, its destructor would clear the callback the new one had just installed.
        if (current && Engine::Exists() && !current->routinesHook_.Active()) current.reset();
        if (!current) current.reset(new Scheduler());
        return *current;
    }

    ~Scheduler() {
        for (auto& e : entries_) Destroy(*e);
        if (LifeCycle::OnComponentDisabled == &OwnerDisabled) LifeCycle::OnComponentDisabled = nullptr;
    }

    RoutineHandle Start(Component& owner, std::coroutine_handle<Routine::promise_type> root) {
        auto entry = std::make_unique<Entry>();
        entry->id = ++nextId_;
        entry->owner = &owner;
        entry->ownerRef = Ref<Component>(&owner);
        entry->root = root;
        entry->resume = root;
        Entry& e = *entry;
        entries_.push_back(std::move(entry));
        const RoutineHandle handle{e.id};
        // The body may finish without waiting; the handle returned is then stale already.
        Resume(e);
        return handle;
    }

    void Suspend(std::coroutine_handle<> h, detail::RoutineWait wait) {
        assert(current_ && "a routine wait was awaited outside a routine started with Routines::Start");
        // `h` may belong to a nested routine, so the resume continues there and not at the root.
        current_->resume = h;
        current_->wait = std::move(wait);
        // Update skips an entry until the frame count has passed this, so even a wait of zero
        // seconds lasts to a later frame.
        current_->waitFrame = Time::FrameCount();
    }

    void Update() {
        const std::int64_t frame = Time::FrameCount();
        const double scaled = Time::Elapsed();
        const double real = Time::RealtimeSinceStartup();
        const std::size_t n = entries_.size();  // started during the pass: next frame
        // Goes by index because a resumed routine may start others, and the growing vector would
        // invalidate iterators.
        for (std::size_t i = 0; i < n; ++i) {
            Entry& e = *entries_[i];
            if (e.stopped || e.waitFrame >= frame) continue;
            if (!e.ownerRef.Get()) {
                Stop(e);
                continue;
            }
            bool ready = false;
            switch (e.wait.kind) {
                case detail::RoutineWait::Frame: ready = true; break;
                case detail::RoutineWait::Scaled: ready = scaled + kClockSlack >= e.wait.until; break;
                case detail::RoutineWait::Real: ready = real + kClockSlack >= e.wait.until; break;
                case detail::RoutineWait::Until:
                    try {
                        ready = e.wait.predicate();
                    } catch (...) {
                        // It would throw every frame: the routine ends here.
                        LifeCycle::ReportFailure(e.ownerRef.Get(), "routine wait");
                        Stop(e);
                        continue;
                    }
                    break;
                // Pairs with the worker's release store: once `done` reads true, its value and
                // error are visible here.
                case detail::RoutineWait::Worker: ready = e.wait.worker->done.load(std::memory_order_acquire); break;
            }
            if (ready) Resume(e);
        }
        // Erasing waits until the loop is over, so indices and the entry references held by Resume
        // stay valid during the pass.
        std::erase_if(entries_, [](const auto& e) { return e->stopped; });
    }

    void Stop(Entry& e) {
        if (e.stopped) return;
        e.stopped = true;
        // A routine that stops itself (or its owner) is destroyed once it suspends.
        if (!e.running) Destroy(e);
    }

    // A stopped entry may stay listed until the next Update, so it has to be skipped. Ids begin at
    // 1, so the 0 of an empty handle matches nothing.
    Entry* Find(std::uint64_t id) {
        for (auto& e : entries_)
            if (e->id == id && !e->stopped) return e.get();
        return nullptr;
    }

    void StopAll(const Component& owner) {
        // Destroying a frame runs the destructors of its locals, which may change the list; an
        // index survives that.
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->owner == &owner) Stop(*entries_[i]);
    }

    int Count(const Component& owner) const {
        int n = 0;
        for (const auto& e : entries_) n += e->owner == &owner && !e->stopped;
        return n;
    }

private:
    Scheduler() {
        // Installed before the engine check, so disabling an owner stops its routines even when
        // there is no engine.
        LifeCycle::OnComponentDisabled = &OwnerDisabled;
        if (!Engine::Exists()) return;
        Engine& engine = Engine::Instance();
        routinesHook_ = engine.OnRoutines.Subscribe([this] { Update(); });
        quitHook_ = engine.OnQuit.Subscribe([this] {
            for (auto& e : entries_) Stop(*e);
        });
    }

    static void OwnerDisabled(Component& c) {
        Scheduler& s = Get();
        if (!s.entries_.empty()) s.StopAll(c);
    }

    void Resume(Entry& e) {
        // A body can start another routine, which nests this call. Restoring the outer entry sends
        // the outer routine's next wait to the right place.
        Entry* outer = std::exchange(current_, &e);
        e.running = true;
        // Cleared before the resume, since the body may store its next wait during that call.
        e.wait = {};
        e.resume.resume();
        e.running = false;
        current_ = outer;
        // Tests the root alone: a nested routine that ends passes control to its parent through
        // its continuation. An error from a routine already stopped is dropped.
        if (e.root.done()) {
            if (e.root.promise().error && !e.stopped) {
                const std::exception_ptr error = e.root.promise().error;
                Component* owner = e.ownerRef.Get();
                LifeCycle::Guard(owner, "routine", [&] { std::rethrow_exception(error); });
            }
            e.stopped = true;
        }
        // Covers both a finished body and one stopped while it ran; by now it is suspended and can
        // be destroyed.
        if (e.stopped) Destroy(e);
    }

    void Destroy(Entry& e) {
        e.stopped = true;
        // The handle is emptied before the frame goes, so a local's destructor that leads back
        // here cannot destroy it twice. Nested routines go too, as the awaiting frame holds them.
        if (e.root) std::exchange(e.root, {}).destroy();
        e.resume = {};
        e.wait = {};
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 0;
    Entry* current_ = nullptr;
    Subscription routinesHook_, quitHook_;
};

}  // namespace

void detail::Suspend(std::coroutine_handle<> handle, RoutineWait wait) { Scheduler::Get().Suspend(handle, std::move(wait)); }

void Seconds::await_suspend(std::coroutine_handle<> h) const {
    // Stores a deadline, not a duration: Seconds(0.5f) awaited at 12.0 waits until 12.5.
    detail::Suspend(h, {detail::RoutineWait::Scaled, Time::Elapsed() + double(seconds)});
}

void RealSeconds::await_suspend(std::coroutine_handle<> h) const {
    detail::Suspend(h, {detail::RoutineWait::Real, Time::RealtimeSinceStartup() + double(seconds)});
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
    if (!routine.handle_) return {};
    if (!owner.IsActiveAndEnabled()) {
        Log::Error("Routines: ", owner.Describe(), " is not active and enabled; the routine was not started");
        return {};
    }
    // Hands the frame over to the scheduler. Left in `routine`, the handle would be destroyed with
    // the parameter, as happens to the unstarted body when the owner is refused above.
    return Scheduler::Get().Start(owner, std::exchange(routine.handle_, {}));
}

void Routines::Stop(RoutineHandle routine) {
    Scheduler& s = Scheduler::Get();
    // A handle whose routine has ended finds no entry, so stopping it does nothing.
    if (Entry* e = s.Find(routine.id)) s.Stop(*e);
}

void Routines::StopAll(Component& owner) { Scheduler::Get().StopAll(owner); }

bool Routines::IsRunning(RoutineHandle routine) { return routine && Scheduler::Get().Find(routine.id) != nullptr; }

int Routines::Count(const Component& owner) { return Scheduler::Get().Count(owner); }

}  // namespace engine

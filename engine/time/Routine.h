#pragma once
// Frame routines: C++20 coroutines owned by a component.
//
//     Routine Blink() {
//         while (true) {
//             image->SetEnabled(!image->Enabled());
//             co_await Seconds(0.5f);
//         }
//     }
//     void OnEnable() override { Routines::Start(*this, Blink()); }
//
// Start runs the body at once up to its first wait. Waits resume in the engine's routine phase
// of a later frame: NextFrame() the next one, Seconds(s) once s scaled seconds have passed,
// RealSeconds(s) on the real clock, Until(pred) once pred() holds (checked each frame; no wait
// if it holds already), WaitFor(tween) once the tween completes or is killed, and
// `co_await OtherRoutine()` runs another routine to its end as a step of this one.
// OnWorker(fn) runs fn on a worker thread and resumes on the main thread with its result; fn
// must not touch engine objects, and should own (copy) what it reads. An exception thrown by fn
// is rethrown at the co_await; one that leaves a routine is logged and ends it.
// A routine stops (its frame destroyed, at its current wait) when its owner is disabled,
// deactivated or destroyed, and with Routines::Stop.
// Parameters taken by reference must outlive the routine; a coroutine lambda must not capture
// (the lambda object is gone after the call): pass what it needs as parameters.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "engine/time/Tween.h"

namespace engine {

class Component;

namespace detail {

struct WorkerState {
    std::atomic<bool> done{false};
    std::exception_ptr error;
};

// What the routine in progress waits for; set by an awaiter, read by the scheduler.
struct RoutineWait {
    enum Kind : std::uint8_t { Frame, Scaled, Real, Until, Worker };
    RoutineWait() = default;
    RoutineWait(Kind kind, double until = 0, std::function<bool()> predicate = {})
        : kind(kind), until(until), predicate(std::move(predicate)) {}
    Kind kind = Frame;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<WorkerState> worker;
};

// Records the wait of the routine being resumed and the coroutine to resume after it.
void Suspend(std::coroutine_handle<> handle, RoutineWait wait);

}  // namespace detail

class Routine {
public:
    struct promise_type {
        std::exception_ptr error;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                const std::coroutine_handle<> next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine inside another runs it now, to its end; its exception comes out here.
    auto operator co_await() && noexcept {
        struct Awaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
                child.promise().continuation = parent;
                return child;
            }
            void await_resume() {
                if (child && child.promise().error) std::rethrow_exception(child.promise().error);
            }
        };
        return Awaiter{handle_};
    }

private:
    friend class Routines;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

// A running routine; stale (and harmless) once it has ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routines {
public:
    // An owner that is not active and enabled cannot start one (logged; an empty handle).
    static RoutineHandle Start(Component& owner, Routine routine);
    static void Stop(RoutineHandle routine);
    static void StopAll(Component& owner);
    static bool IsRunning(RoutineHandle routine);
    static int Count(const Component& owner);
};

// ---- waits ----

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::Suspend(h, {detail::RoutineWait::Frame}); }
    void await_resume() const noexcept {}
};

struct Seconds {
    explicit Seconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct RealSeconds {
    explicit RealSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct Until {
    explicit Until(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<> h) {
        detail::Suspend(h, {detail::RoutineWait::Until, 0, std::move(predicate)});
    }
    void await_resume() const noexcept {}
};

// Until the tween completes or is killed.
inline Until WaitFor(Tween tween) {
    return Until([tween] { return !tween.IsActive() || tween.IsComplete(); });
}

template <class F> struct OnWorker {
    using Result = std::invoke_result_t<F&>;
    explicit OnWorker(F body) : body(std::move(body)) {}
    F body;
    struct State : detail::WorkerState {
        std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> value;
    };
    std::shared_ptr<State> state;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        state = std::make_shared<State>();
        // The thread owns the body and the state, so a routine stopped meanwhile frees nothing
        // the worker still uses.
        std::thread([s = state, fn = std::move(body)]() mutable {
            try {
                if constexpr (std::is_void_v<Result>) {
                    fn();
                    s->value = true;
                } else {
                    s->value.emplace(fn());
                }
            } catch (...) {
                s->error = std::current_exception();
            }
            s->done.store(true, std::memory_order_release);
        }).detach();
        detail::RoutineWait wait{detail::RoutineWait::Worker};
        wait.worker = state;
        detail::Suspend(h, std::move(wait));
    }
    Result await_resume() {
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<Result>) return std::move(*state->value);
    }
};
template <class F> OnWorker(F) -> OnWorker<F>;

}  // namespace engine

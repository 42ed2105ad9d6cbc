#pragma once
// Multicast events with RAII subscriptions. A listener subscribes in OnEnable and keeps the
// Subscription as a member; resetting it (or destroying its owner) unsubscribes. Listeners may
// subscribe or unsubscribe others, or themselves, while the event is being raised: a listener
// added during Invoke is first called on the next Invoke, one removed is not called again.
// An exception from a listener propagates to the raiser (the callback barrier logs it).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, nullptr);
            owner_ = std::move(other.owner_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (cancel_ && !owner_.expired()) cancel_(owner_, id_);
        cancel_ = nullptr;
        owner_.reset();
    }
    bool Active() const { return cancel_ && !owner_.expired(); }

private:
    template <class...> friend class Event;
    using Cancel = void (*)(const std::weak_ptr<void>&, std::uint64_t);
    Subscription(std::weak_ptr<void> owner, std::uint64_t id, Cancel cancel)
        : cancel_(cancel), owner_(std::move(owner)), id_(id) {}

    Cancel cancel_ = nullptr;
    std::weak_ptr<void> owner_;
    std::uint64_t id_ = 0;
};

template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const std::uint64_t id = ++state_->nextId;
        state_->listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return Subscription(std::weak_ptr<void>(state_), id, &Cancel);
    }

    void Invoke(Args... args) {
        // Keep the state alive even if the event's owner dies inside a listener.
        std::shared_ptr<State> state = state_;
        const std::size_t count = state->listeners.size();
        ++state->depth;
        struct Leave {
            State& s;
            ~Leave() {
                if (--s.depth == 0 && s.dirty) {
                    std::erase_if(s.listeners, [](const Entry& e) { return e.id == 0; });
                    s.dirty = false;
                }
            }
        } leave{*state};
        for (std::size_t i = 0; i < count; ++i) {
            // Hold it: the listener may unsubscribe itself (or reallocate the list) while running.
            if (state->listeners[i].id == 0) continue;
            std::shared_ptr<Listener> listener = state->listeners[i].fn;
            (*listener)(args...);
        }
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const Entry& e : state_->listeners) n += e.id != 0;
        return n;
    }
    void Clear() { state_ = std::make_shared<State>(); }

private:
    struct Entry {
        std::uint64_t id;  // 0 once removed
        std::shared_ptr<Listener> fn;
    };
    struct State {
        std::vector<Entry> listeners;
        std::uint64_t nextId = 0;
        int depth = 0;
        bool dirty = false;
    };

    static void Cancel(const std::weak_ptr<void>& owner, std::uint64_t id) {
        auto state = std::static_pointer_cast<State>(owner.lock());
        if (!state) return;
        for (std::size_t i = 0; i < state->listeners.size(); ++i) {
            if (state->listeners[i].id != id) continue;
            if (state->depth > 0) {
                state->listeners[i].id = 0;
                state->dirty = true;
            } else {
                state->listeners.erase(state->listeners.begin() + std::ptrdiff_t(i));
            }
            return;
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine

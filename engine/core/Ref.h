#pragma once
// Weak handles to engine objects. A handle is a slot index plus a generation: when the object
// dies its slot's generation moves on, so every Ref to it reads as null from then on, even if the
// slot is reused. Main thread only.
#include <cstdint>
#include <vector>

namespace engine {

class Object;

// The slot table behind every Ref.
class Handles {
public:
    struct Id {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;  // 0 never names a live object
        friend bool operator==(Id, Id) = default;
    };

    static Id Acquire(Object* object);
    static void Release(Id id);
    static Object* Resolve(Id id) {
        const auto& slots = Slots();
        if (id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
};

// A weak reference to an object (or to an interface of one) held across frames.
// Get() returns null once the target is destroyed; use raw pointers for one call only.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a live object. T may be an interface: the pointer is stored alongside the handle.
    template <class U> Ref(U* target) {
        if (target) {
            ptr_ = target;
            id_ = HandleOf(target);
        }
    }
    template <class U> Ref(const Ref<U>& other) : ptr_(other.Get()), id_(ptr_ ? other.RawId() : Handles::Id{}) {}

    T* Get() const { return ptr_ && Handles::Resolve(id_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

    Handles::Id RawId() const { return id_; }

private:
    template <class U> static Handles::Id HandleOf(U* target);

    T* ptr_ = nullptr;
    Handles::Id id_{};
};

}  // namespace engine

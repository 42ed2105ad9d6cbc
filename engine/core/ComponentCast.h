#pragma once
// The cast behind the component queries: whether a component is a T (a component type or an
// interface it implements), as dynamic_cast answers, but asked of dynamic_cast once per class.
// For a given most-derived class the T part sits at a fixed distance from the Component part,
// so that distance (or "not a T") is kept per class in a small table per T and thread.
// ClassTable is that table: a number per class, for other per-class answers too.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
namespace detail {

class ClassTable {
public:
    // The number kept for `type`, or null when the table has not met it yet.
    const std::ptrdiff_t* Find(const std::type_info* type) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = Home(type);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.type == type) return &s.offset;
            if (!s.type) return nullptr;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t value) {
        if (2 * (count_ + 1) > slots_.size()) Grow();
        Place(type, value);
        ++count_;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    std::size_t Home(const std::type_info* type) const {
        return std::size_t((std::uintptr_t(type) >> 3) * 0x9E3779B97F4A7C15ull >> 32) & (slots_.size() - 1);
    }
    void Place(const std::type_info* type, std::ptrdiff_t offset) {
        std::size_t i = Home(type);
        while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {type, offset};
    }
    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size());
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.type) Place(s.type, s.offset);
    }
    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::size_t count_ = 0;
};

inline constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;  // a cast's "not a T"

}  // namespace detail

// dynamic_cast<T*>(c), for a component that is not null.
template <class T> T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        // A plain pointer needs no per-use check that the thread's table was made; it is made on
        // the thread's first cast to T and kept for the thread's life.
        thread_local detail::ClassTable* table = nullptr;
        if (!table) table = new detail::ClassTable;
        const std::type_info* type = &typeid(*c);
        if (const std::ptrdiff_t* offset = table->Find(type))
            return *offset == detail::kNotOne ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + *offset);
        T* t = dynamic_cast<T*>(c);
        table->Add(type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::kNotOne);
        return t;
    }
}

// Which of Ts a component is, bit i for the i-th of Ts, as dynamic_cast answers; asked of
// dynamic_cast once per class and thread. For walks that sort what they meet in one pass: a
// component of none of the kinds costs one lookup.
template <class... Ts> std::uint32_t ComponentKinds(const Component& c) {
    static_assert(sizeof...(Ts) <= 32);
    thread_local detail::ClassTable* table = nullptr;  // made on the thread's first call, as in ComponentCast
    if (!table) table = new detail::ClassTable;
    const std::type_info* type = &typeid(c);
    if (const std::ptrdiff_t* kinds = table->Find(type)) return std::uint32_t(*kinds);
    std::uint32_t kinds = 0, bit = 1;
    ((kinds |= dynamic_cast<const Ts*>(&c) ? bit : 0, bit <<= 1), ...);
    table->Add(type, std::ptrdiff_t(kinds));
    return kinds;
}

}  // namespace engine

#pragma once
// Which of several component types a component's class can be, for walks that sort what they
// meet in one pass (the level build's survey of its patterns). Worked out once per class and
// thread, so objects holding none of them cost no cast. Single queries go to the engine's own
// (GameObject::GetComponent and the rest), which keep a table of the same kind.
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"

namespace FastLookup {

// Which of Ts a component of c's class can be: bit i for the i-th of Ts.
template <class... Ts> std::uint32_t KindsOf(const engine::Component& c) {
    static_assert(sizeof...(Ts) <= 32);
    thread_local engine::detail::ClassTable* known = nullptr;  // as in engine::ComponentCast
    if (!known) known = new engine::detail::ClassTable;
    const std::type_info* type = &typeid(c);
    if (const std::ptrdiff_t* kinds = known->Find(type)) return std::uint32_t(*kinds);
    std::uint32_t kinds = 0, bit = 1;
    ((kinds |= dynamic_cast<const Ts*>(&c) ? bit : 0, bit <<= 1), ...);
    known->Add(type, std::ptrdiff_t(kinds));
    return kinds;
}

}  // namespace FastLookup

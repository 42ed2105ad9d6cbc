#pragma once
// Component queries for the level build's walks over pattern trees, with the results of the
// engine's (GameObject::GetComponent, GetComponents, GetComponentsInChildren). KindsOf tells at
// once which of several types a component's class can be, worked out once per class and thread,
// so one walk can sort what it meets and objects holding none of them cost no cast. Objects that
// may hold a T are asked through the engine's own query, which also leaves out components being
// destroyed.
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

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

// Whether a component of c's class can be a T.
template <class T> bool MayBe(const engine::Component& c) { return KindsOf<T>(c) != 0; }

// How many of the object's components may be a T.
template <class T> int Candidates(const engine::GameObject& object) {
    int n = 0;
    for (int i = 0; i < object.ComponentCount(); ++i) n += MayBe<T>(*object.GetComponentAt(i)) ? 1 : 0;
    return n;
}

template <class T> T* Get(const engine::GameObject& object) { return Candidates<T>(object) > 0 ? object.GetComponent<T>() : nullptr; }

template <class T> void Append(const engine::GameObject& object, std::vector<T*>& out) {
    const int n = Candidates<T>(object);
    if (n == 1) {
        if (T* t = object.GetComponent<T>()) out.push_back(t);
    } else if (n > 1) {
        for (T* t : object.GetComponents<T>()) out.push_back(t);
    }
}

// As object.GetComponentsInChildren<T>(includeInactive): the object and its descendants, pre-order.
template <class T> void AppendInChildren(const engine::GameObject& object, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !object.ActiveInHierarchy()) return;
    Append(object, out);
    for (int i = 0; i < object.ChildCount(); ++i) AppendInChildren(object.ChildAt(i), includeInactive, out);
}

template <class T> std::vector<T*> InChildren(const engine::GameObject& object, bool includeInactive = false) {
    std::vector<T*> found;
    AppendInChildren(object, includeInactive, found);
    return found;
}

}  // namespace FastLookup

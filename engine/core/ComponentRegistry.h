#pragma once
// The component types that templates can name. A type registers once, by the name templates use,
// with the fields it lists through ENGINE_FIELDS (or VisitFields). Registration is explicit (the
// engine's and the game's Register... functions), so a static library never drops a type.
// ENGINE_REGISTER(T, U, ...) registers each type under its own (unqualified) name.
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/ForEach.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/data/Fields.h"

namespace engine {

namespace detail {
template <class T> struct FieldCollector {
    const T* sample;
    std::vector<FieldInfo>& out;
    template <class F> void operator()(const char* name, const F& field) {
        FieldInfo info;
        info.name = name;
        info.offset = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(sample);
        info.read = [](const Json& j, void* p, FieldReader& r) { return ReadField(j, *static_cast<F*>(p), r); };
        info.copy = [](const void* from, void* to) { *static_cast<F*>(to) = *static_cast<const F*>(from); };
        info.remap = FieldHasRefs<F>() ? +[](void* p, const RefRemap& m) { RemapField(*static_cast<F*>(p), m); } : nullptr;
        info.write = [](const void* p) { return WriteField(*static_cast<const F*>(p)); };
        out.push_back(std::move(info));
    }
};
}  // namespace detail

template <class T> const ComponentType& ComponentRegistry::Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only components register");
    static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
    if (const ComponentType* existing = Of<T>()) return *existing;
    ComponentType type;
    type.name = name;
    type.isTransform = std::is_base_of_v<Transform, T>;
    type.ticks = Component::TicksOf<T>();
    type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type.base = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (HasFields<T>) {
        const T sample;
        detail::FieldCollector<T> collector{&sample, type.fields};
        sample.VisitFields(collector);
    }
    return Add(std::type_index(typeid(T)), std::move(type));
}

}  // namespace engine

#define ENGINE_REGISTER_ONE(T) ::engine::ComponentRegistry::Register<T>(::engine::UnqualifiedName(#T));
#define ENGINE_REGISTER(...) ENGINE_FOR_EACH(ENGINE_REGISTER_ONE, __VA_ARGS__)

#pragma once
// The component types that templates can name. A type registers once, by the name templates use,
// with the fields it lists through ENGINE_FIELDS (or VisitFields). Registration is explicit (the
// engine's and the game's Register... functions), so a static library never drops a type.
// ENGINE_REGISTER(T, U, ...) registers each type under its own (unqualified) name.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/ForEach.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/data/Fields.h"

namespace engine {

// One serialised field of a component type, located by its offset in the object.
struct FieldInfo {
    std::string name;
    std::ptrdiff_t offset;
    bool (*read)(const Json&, void*, FieldReader&);
    void (*copy)(const void* from, void* to);
    void (*remap)(void*, const RefRemap&);  // null when the field holds no references
    Json (*write)(const void*);
};

struct ComponentType {
    std::string name;
    std::uint8_t ticks = 0;
    std::unique_ptr<Component> (*create)() = nullptr;
    void* (*base)(Component*) = nullptr;  // the address fields are relative to
    std::vector<FieldInfo> fields;
    bool isTransform = false;

    void* Base(Component& c) const { return base(&c); }
    const void* Base(const Component& c) const { return base(const_cast<Component*>(&c)); }
};

class ComponentRegistry {
public:
    template <class T> static const ComponentType& Register(std::string_view name);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // The same, answered without hashing the type's name after its first look-up on this thread.
    static const ComponentType* Find(const std::type_info& type);
    template <class T> static const ComponentType* Of() { return Find(typeid(T)); }

    // Copies every serialised field of `from` into `to` (same registered type).
    static void CopyFields(const ComponentType& type, const Component& from, Component& to);

private:
    static const ComponentType& Add(std::type_index key, ComponentType type);
};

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

#pragma once
// The registered component types, as the code that looks them up sees them: no JSON library.
// Registering a type (ComponentRegistry::Register, ENGINE_REGISTER) is in ComponentRegistry.h.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/data/FieldTraitsFwd.h"

namespace engine {

class Component;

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

}  // namespace engine

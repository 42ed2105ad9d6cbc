/*
 * Turns a behaviour class into a registry entry: its name and two function pointers, one building
 * an instance from JSON and one copying an instance. Controller loading and animator binding can
 * then make behaviours without knowing their classes. The macro takes a list of types and runs the
 * registration once for each.
 */
#pragma once
// Registering a behaviour type by the name controllers use, with the fields it lists:
// ENGINE_REGISTER_BEHAVIOUR(T, U, ...) registers each under its own (unqualified) name.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/ForEach.h"
#include "engine/core/TypeName.h"
#include "engine/data/Fields.h"

namespace engine {

template <class T> void StateMachineBehaviour::Register(std::string_view name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "only behaviours register");
    static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                  "a behaviour needs a default and a copy constructor");
    Type type;
    type.name = name;
    // Neither lambda captures anything, so both convert to the plain function pointers that Type
    // holds. A class without listed fields is only default constructed, and its JSON entry goes
    // unread here.
    type.create = [](const Json& entry, std::string* error) -> std::unique_ptr<StateMachineBehaviour> {
        auto b = std::make_unique<T>();
        if constexpr (HasFields<T>) FromJson(entry, *b, error);
        return b;
    };
    type.clone = [](const StateMachineBehaviour& b) -> std::unique_ptr<StateMachineBehaviour> {
        // The cast holds because Clone() calls this through the type_ that Create() set from the
        // same entry.
        return std::make_unique<T>(static_cast<const T&>(b));
    };
    Add(std::move(type));
}

}  // namespace engine

#define ENGINE_REGISTER_BEHAVIOUR_ONE(T) ::engine::StateMachineBehaviour::Register<T>(::engine::UnqualifiedName(#T));
#define ENGINE_REGISTER_BEHAVIOUR(...) ENGINE_FOR_EACH(ENGINE_REGISTER_BEHAVIOUR_ONE, __VA_ARGS__)

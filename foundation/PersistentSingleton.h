#pragma once
// The one persistent instance of a component type (the time-scale controller, the fader, the
// catalogue): the first one made keeps its object across scene loads; a later copy, made by the
// next load of the same scene, destroys its own object. From Awake:
//     if (!KeepFirstInstance(*this, instance_)) return;
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// `instance` is the type's engine::Ref or raw pointer to the instance in charge. False when
// `self` is a later copy, whose object is now being destroyed.
template <class T, class Holder> bool KeepFirstInstance(T& self, Holder& instance) {
    T* current = nullptr;
    if constexpr (std::is_pointer_v<Holder>) current = instance;
    else current = instance.Get();
    if (current && current != &self) {
        engine::Destroy(&self.GetGameObject());
        return false;
    }
    instance = Holder(&self);
    engine::DontDestroyOnLoad(self.GetGameObject());
    return true;
}

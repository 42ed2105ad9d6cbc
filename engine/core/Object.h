#pragma once
// The base of everything that lives in a scene and can be referred to with Ref<T>: a handle and
// nothing else, so that the thousands of components of a busy level stay small.
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class Object {
public:
    Object() : id_(Handles::Acquire(this)) {}
    // A copy is a new object with a handle of its own.
    Object(const Object&) : id_(Handles::Acquire(this)) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Handles::Release(id_); }

    Handles::Id Id() const { return id_; }

private:
    Handles::Id id_;
};

template <class T> template <class U> Handles::Id Ref<T>::HandleOf(U* target) {
    // An interface pointer finds its object through the vtable; anything else is an Object.
    const Object* object;
    if constexpr (std::is_base_of_v<Object, U>) object = target;
    else object = dynamic_cast<const Object*>(target);
    return object ? object->Id() : Handles::Id{};
}

}  // namespace engine

#pragma once
// Components: the behaviour attached to a GameObject.
//
// Life cycle, in the order the engine calls it (pinned by the recording test in tests/engine/core):
//   Awake        once, when the object is first active in the hierarchy (even if the component is disabled)
//   OnEnable     each time the component becomes active and enabled (right after Awake the first time)
//   Start        once, before the component's first FixedUpdate/Update, at the next frame phase;
//                one disabled before then starts once enabled; one destroyed before then never starts
//   FixedUpdate  per fixed step, then Update, then LateUpdate, each frame while active and enabled
//   OnDisable    each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy    once, at the end of the frame in which Destroy was called, if Awake ran;
//                from the Destroy call on, the component gets no more FixedUpdate/Update/LateUpdate
//   OnApplicationPause / OnApplicationFocus   when the application is paused or loses focus
// Every call goes through one barrier: an exception is logged with the object's path and the frame
// goes on. A component pays for FixedUpdate, Update and LateUpdate only if its class overrides them.
#include <cstdint>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    // Copying a component copies its serialised state, never its place in a scene.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    GameObject& GetGameObject() const { return *owner_; }
    // A component goes by its object's name.
    const std::string& Name() const;
    void SetName(std::string_view name);
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    // Destroy was called on it; queries leave it out.
    bool IsDestroying() const { return destroying_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // "Type on 'Root/Child'", for messages.
    std::string Describe() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Which frame callbacks a class overrides; set when the component is added.
    enum Tick : std::uint8_t { TickFixed = 1, TickUpdate = 2, TickLate = 4 };
    template <class T> static constexpr std::uint8_t TicksOf() {
        std::uint8_t ticks = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) ticks |= TickFixed;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) ticks |= TickUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) ticks |= TickLate;
        return ticks;
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class LifeCycle;
    friend class TemplateCloner;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;        // OnEnable called and OnDisable not yet
    bool destroying_ = false;  // Destroy called; gone at the end of the frame
    std::uint8_t ticks_ = 0;
    std::int32_t tickSlot_[3] = {-1, -1, -1};
};

namespace detail {
// GameObject, named through T so that it needs to be complete only where a query is used.
template <class T> struct OwnerType { using type = GameObject; };
}  // namespace detail

// The queries ask the owner; they need engine/core/GameObject.h where they are called.
template <class T> T* Component::GetComponent() const {
    const typename detail::OwnerType<T>::type* owner = owner_;
    return owner->template GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    const typename detail::OwnerType<T>::type* owner = owner_;
    return owner->template GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    const typename detail::OwnerType<T>::type* owner = owner_;
    return owner->template GetComponentInParent<T>(includeInactive);
}

}  // namespace engine

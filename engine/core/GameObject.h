#pragma once
// GameObjects: named, tagged, layered nodes of a scene that own their components and children.
// Create them with GameObject::Create (in the active scene) or by instantiating a template;
// remove them with Destroy, which takes effect at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
void DontDestroyOnLoad(GameObject& object);

class GameObject final : public Object {
public:
    // A new active object in the active scene, or under `parent`.
    static GameObject& Create(std::string_view name = "GameObject", Transform* parent = nullptr);
    // The same with a Transform subclass (RectTransform) as its transform.
    template <class T> static GameObject& CreateWith(std::string_view name, Transform* parent = nullptr) {
        return CreateWithTransform(name, parent, std::make_unique<T>());
    }

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes Component types");
        static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), Component::TicksOf<T>());
        return ref;
    }
    // Adds an already built component (the template builder's path); ticks as from TicksOf<T>.
    Component& AddComponent(std::unique_ptr<Component> component, std::uint8_t ticks);

    // Queries. T may be a component type or an interface that components implement.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Self first, then descendants in pre-order, children in sibling order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    int ComponentCount() const { return int(components_.size()); }
    Component* GetComponentAt(int index) const { return components_[std::size_t(index)].get(); }

    Transform& GetTransform() const { return *transform_; }
    // The children in sibling order, without going through the transforms (tree walks).
    int ChildCount() const { return int(children_.size()); }
    GameObject& ChildAt(int index) const { return *children_[std::size_t(index)]; }  // 0 <= index < ChildCount()
    Scene* GetScene() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31

    // Destroy was called; the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    // "Root/Child/Leaf", for messages.
    std::string Path() const;

    // Finds by name among every scene's active objects ("A/B" is a path from a root).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class Scene;
    friend class LifeCycle;
    friend class Engine;
    friend class Templates;
    friend class TemplateBuilder;
    friend class TemplateCloner;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject&);

    // componentSlots: room for that many components, the transform included (a copy knows its count).
    explicit GameObject(std::string_view name, std::unique_ptr<Transform> transform, std::size_t componentSlots = 1);
    static GameObject& CreateWithTransform(std::string_view name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component, std::uint8_t ticks);
    template <class T, class Visit> bool VisitPreOrder(bool includeInactive, Visit&& visit) const;

    std::string name_;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool building_ = false;  // being built by a template: no callbacks until it is complete
};

// Ends an object (with its children) or one component at the end of this frame.
// `delaySeconds` counts scaled time.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component, float delaySeconds = 0);
// Ends an object (with its children) at once: OnDisable and OnDestroy run now and the object is
// freed before this returns. For tools and hierarchy rebuilds; gameplay uses Destroy.
void DestroyImmediate(GameObject* object);
// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject& object);

// ---- template definitions ----

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->destroying_ == false)
            if (T* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (!c->destroying_)
            if (T* t = ComponentCast<T>(c.get())) found.push_back(t);
    return found;
}

template <class T, class Visit> bool GameObject::VisitPreOrder(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    for (const auto& c : components_)
        if (!c->destroying_)
            if (T* t = ComponentCast<T>(c.get()))
                if (visit(t)) return true;
    for (const auto& child : children_)
        if (child->VisitPreOrder<T>(includeInactive, visit)) return true;
    return false;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitPreOrder<T>(includeInactive, [&](T* t) { found = t; return true; });
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitPreOrder<T>(includeInactive, [&](T* t) { found.push_back(t); return false; });
    return found;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (includeInactive || o->activeInHierarchy_)
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> found;
    for (const GameObject* o = this; o; o = o->parent_)
        if (includeInactive || o->activeInHierarchy_)
            for (T* t : o->GetComponents<T>()) found.push_back(t);
    return found;
}

template <class T, class G> bool AssignRef(Ref<T>& ref, G& object) {
    if constexpr (std::is_same_v<T, GameObject>) ref = Ref<T>(&object);
    else if constexpr (std::is_base_of_v<Transform, T>) ref = Ref<T>(dynamic_cast<T*>(&object.GetTransform()));
    else ref = Ref<T>(object.template GetComponent<T>());
    return bool(ref);
}

}  // namespace engine

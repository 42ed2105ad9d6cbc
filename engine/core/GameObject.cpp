/*
 * Builds the object tree and searches it. An object owns its components and its children, while a
 * scene owns the roots, so ownership moves by unique_ptr and the raw parent, owner and transform
 * pointers only refer back. Creation, activation and enabling first record the new state here and
 * then call LifeCycle, which runs the callbacks; those may change the same object again before the
 * call returns. Destruction is handed to LifeCycle as well.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// The transform must not be null. It becomes component 0, and transform_ stays valid after the
// move because only the unique_ptr moves, not the Transform it points to.
GameObject::GameObject(std::string_view name, std::unique_ptr<Transform> transform, std::size_t componentSlots) {
    SetName(name);
    transform_ = transform.get();
    transform_->owner_ = this;
    components_.reserve(componentSlots);
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, so that a child never outlives its parent's components.
    children_.clear();
    components_.clear();
}

GameObject& GameObject::Create(std::string_view name, Transform* parent) {
    return CreateWithTransform(name, parent, std::make_unique<Transform>());
}

// The object is linked to its parent, or added to the active scene when there is none, before
// Refresh, so that its active state can be worked out from its place in the tree. The reference
// stays good after the move, since the object itself does not move.
GameObject& GameObject::CreateWithTransform(std::string_view name, Transform* parent, std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> owned(new GameObject(name, std::move(transform)));
    GameObject& object = *owned;
    if (parent) {
        GameObject& p = parent->GetGameObject();
        object.parent_ = &p;
        p.children_.push_back(std::move(owned));
    } else {
        SceneManager::ActiveScene().AddRoot(std::move(owned));
    }
    LifeCycle::Refresh(object);
    return object;
}

// On an inactive object the component is only stored, with awoken_ still false. Otherwise awoken_
// is set before Awake runs, so that code called from Awake already finds it set.
void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t ticks) {
    Component& c = *component;
    c.owner_ = this;
    c.ticks_ = ticks;
    components_.push_back(std::move(component));
    if (!activeInHierarchy_) return;
    c.awoken_ = true;
    LifeCycle::Call(c, &Component::Awake, "Awake");
    // Awake may have changed everything tested here: it can deactivate the object, disable or
    // destroy the component, or already have made it live by toggling it. For example, after
    // SetEnabled(false) in Awake, enabled_ is false and no refresh follows.
    if (activeInHierarchy_ && c.enabled_ && !c.live_ && !c.destroying_) LifeCycle::RefreshComponent(c);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, std::uint8_t ticks) {
    // Each object gets its one Transform from the constructor, so another must not be added here.
    assert(component && !dynamic_cast<Transform*>(component.get()));
    Component& c = *component;
    Attach(std::move(component), ticks);
    return c;
}

// The scene is read from the root alone, so a child's own scene_ is not consulted. The result is
// null when the root is in no scene.
Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

// Only the object's own flag changes here; Refresh works out what that means for the hierarchy.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    LifeCycle::Refresh(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("SetLayer: layer ", layer, " of '", Path(), "' is outside 0..31; kept ", layer_);
        return;
    }
    layer_ = layer;
}

std::string GameObject::Path() const {
    std::string path = Name();
    // Built from the leaf upwards: for C under B under A, path goes from "C" to "B/C" to "A/B/C".
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->Name() + "/" + path;
    return path;
}

namespace {
// Depth first, the object before its children. An inactive object ends the search of its whole
// subtree.
GameObject* FindInTree(GameObject& o, std::string_view name) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (o.Name() == name) return &o;
    Transform& t = o.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (GameObject* found = FindInTree(t.GetChild(i)->GetGameObject(), name)) return found;
    return nullptr;
}

template <class Visit> void ForEachActive(GameObject& o, Visit&& visit) {
    if (!o.ActiveInHierarchy()) return;
    visit(o);
    Transform& t = o.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) ForEachActive(t.GetChild(i)->GetGameObject(), visit);
}

// The active scene's roots come first, so on a duplicate name or tag its objects win over
// persistent ones.
std::vector<GameObject*> AllRoots() {
    std::vector<GameObject*> roots = SceneManager::ActiveScene().RootObjects();
    for (GameObject* o : SceneManager::PersistentScene().RootObjects()) roots.push_back(o);
    return roots;
}
}  // namespace

// A plain name matches at any depth. With a slash, the first part must name a root:
// "Root/Arm/Hand" looks for "Arm/Hand" below "Root". If that fails, later roots of the same name
// are still tried.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    const auto slash = nameOrPath.find('/');
    for (GameObject* root : AllRoots()) {
        if (slash == std::string_view::npos) {
            if (GameObject* found = FindInTree(*root, nameOrPath)) return found;
        } else if (root->ActiveInHierarchy() && root->Name() == nameOrPath.substr(0, slash)) {
            if (Transform* t = root->GetTransform().Find(nameOrPath.substr(slash + 1)))
                if (t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    for (GameObject* root : AllRoots())
        ForEachActive(*root, [&](GameObject& o) {
            // The walk does not stop at a match, so the test of found is what keeps the first one.
            if (!found && o.CompareTag(tag)) found = &o;
        });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* root : AllRoots())
        ForEachActive(*root, [&](GameObject& o) {
            if (o.CompareTag(tag)) found.push_back(&o);
        });
    return found;
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object) LifeCycle::QueueDestroy(*object, delaySeconds);
}

void Destroy(Component* component, float delaySeconds) {
    if (component) LifeCycle::QueueDestroy(*component, delaySeconds);
}

void DestroyImmediate(GameObject* object) {
    if (object) LifeCycle::DestroyNow(*object);
}

// Persistence applies to whole trees, so a child brings its root and all its siblings along. A
// root that is already persistent, or in no scene, is left where it is.
void DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    if (root->parent_) {
        while (root->parent_) root = root->parent_;
        Log::Warning("DontDestroyOnLoad: '", object.Path(), "' is not a root; keeping its root '", root->Name(), "'");
    }
    Scene& persistent = SceneManager::PersistentScene();
    if (root->scene_ == &persistent) return;
    if (!root->scene_) return;
    persistent.AddRoot(root->scene_->TakeRoot(*root));
}

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

const std::string& Component::Name() const {
    // Static because the function returns a reference, which must outlive the call for a component
    // with no owner.
    static const std::string none;
    return owner_ ? owner_->Name() : none;
}

void Component::SetName(std::string_view name) {
    if (owner_) owner_->SetName(name);
}

// On an inactive object only the flag is recorded. It is set before the refresh, which has to see
// the new value.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && owner_->ActiveInHierarchy()) LifeCycle::RefreshComponent(*this);
}

}  // namespace engine

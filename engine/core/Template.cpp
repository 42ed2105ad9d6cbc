/*
 * Turns JSON object trees into prototype GameObjects, copies prototypes and live objects, and
 * keeps the table of component types that both jobs rely on. Building walks the nodes recursively,
 * gathers errors and path references in one context, and resolves the references once the whole
 * tree exists; a single recorded error discards the tree. Cloning also takes two passes: it copies
 * the tree while noting original-to-copy pairs, then rewrites reference fields through them. The
 * root of a clone stays flagged as building until it has been placed, so callbacks start only on a
 * complete tree.
 */
#include "engine/core/Template.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Gives the copy for an object inside the cloned tree and the original itself for anything else,
// so a reference that leaves the tree still points at the same outside object and null stays null.
class MapRemap final : public RefRemap {
public:
    std::unordered_map<Object*, Object*> map;
    Object* Map(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};

// Collects the errors of one template build, each prefixed with where it happened.
struct BuildContext {
    std::string templatePath;
    std::vector<std::string> errors;
    // References are read as paths and wait here until the tree is complete, since a path may name
    // an object that is built later.
    std::vector<FieldReader::PendingRef> refs;
    // Set only by nested templates that carry references; the build's own references show up in
    // refs, and Build combines the two.
    bool hasRefs = false;

    // Records the error and lets the build go on, so one run can report several mistakes. Build
    // fails the template if the list is not empty at the end.
    void Fail(std::string_view objectPath, std::string_view message) {
        errors.push_back("object '" + std::string(objectPath) + "': " + std::string(message));
    }
};

// Gives a template's root its default name: "Props/Door" yields "Door", and a path without a slash
// is used whole.
std::string LastElement(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Reads the fields of one component (or transform) from its JSON; `skip` keys belong to the node.
void ReadComponentFields(const ComponentType& type, Component& c, const Json& j, std::string_view objectPath,
                         std::string_view what, BuildContext& ctx) {
    FieldReader r;
    r.refs = &ctx.refs;
    // The list is shared by the whole build, so this marks where the current component's entries
    // begin. With 5 references already waiting and 2 added here, only entries 5 and 6 get this
    // component's prefix below.
    const std::size_t firstRef = ctx.refs.size();
    void* base = type.Base(c);
    for (const FieldInfo& f : type.fields) {
        auto it = j.find(f.name);
        // A field missing from the JSON keeps the value the component was created with.
        if (it == j.end()) continue;
        FieldScope scope(r, "field '" + f.name + "'");
        f.read(*it, static_cast<char*>(base) + f.offset, r);
    }
    // A second pass over the keys finds those that match no field, such as a misspelled one. They
    // only cause a warning, so they do not fail the template.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        bool known = false;
        for (const FieldInfo& f : type.fields) known = known || f.name == it.key();
        if (!known) Log::Warning("Template '", ctx.templatePath, "': object '", objectPath, "': ", what, " has no field '", it.key(), "'; ignored");
    }
    for (const std::string& e : r.errors) ctx.Fail(objectPath, std::string(what) + ": " + e);
    for (std::size_t i = firstRef; i < ctx.refs.size(); ++i)
        ctx.refs[i].where = "object '" + std::string(objectPath) + "': " + std::string(what) + ": " + ctx.refs[i].where;
}

// Applies only the keys that are present. On a nested template this leaves the rest of the cloned
// placement as that template set it. Each value starts from the current one, so whatever ReadField
// does not write is kept.
void ApplyPlacement(const Json& node, Transform& t, std::string_view objectPath, BuildContext& ctx) {
    FieldReader r;
    Vector3 v;
    if (auto it = node.find("position"); it != node.end()) {
        v = t.LocalPosition();
        FieldScope scope(r, "position");
        if (ReadField(*it, v, r)) t.SetLocalPosition(v);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        v = t.LocalEulerAngles();
        FieldScope scope(r, "rotation");
        if (ReadField(*it, v, r)) t.SetLocalEulerAngles(v);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        v = t.LocalScale();
        FieldScope scope(r, "scale");
        if (ReadField(*it, v, r)) t.SetLocalScale(v);
    }
    for (const std::string& e : r.errors) ctx.Fail(objectPath, e);
}

void ApplyObjectKeys(const Json& node, GameObject& o, std::string_view objectPath, BuildContext& ctx) {
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string()) o.SetTag(it->get<std::string>());
        else ctx.Fail(objectPath, "tag: expected text, got " + QuoteJson(*it));
    }
    if (auto it = node.find("layer"); it != node.end()) {
        // Stays -1 when the value is neither text nor an integer, so the range check below reports
        // a wrong type such as true and an out-of-range number alike.
        int layer = -1;
        if (it->is_string()) layer = Layers::NameToLayer(it->get<std::string>());
        else if (it->is_number_integer()) layer = it->get<int>();
        if (layer < 0 || layer >= Layers::Count) ctx.Fail(objectPath, "layer: no layer " + QuoteJson(*it));
        else o.SetLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end()) {
        // Both callers flag the object as building beforehand, which keeps this from starting
        // callbacks.
        if (it->is_boolean()) o.SetActive(it->get<bool>());
        else ctx.Fail(objectPath, "active: expected true or false, got " + QuoteJson(*it));
    }
}

}  // namespace

// ---- building ----

namespace {
// The keys a nested-template child may hold: the rest belong to the nested template itself.
const std::set<std::string, std::less<>> kNestedKeys = {"template", "name", "tag", "layer", "active", "position", "rotation", "scale"};
// "template" is not listed because a node with that key goes to Nested before this set is
// consulted.
const std::set<std::string, std::less<>> kNodeKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                                      "transform", "components", "children"};

// The templates being built, outermost first: a nested template met again here includes itself.
std::vector<std::string>& BuildStack() {
    // Shared by all builds in progress, because a nested template is built while the outer one is
    // still on the stack. There is no lock, so builds must stay on one thread.
    static std::vector<std::string> stack;
    return stack;
}
}  // namespace

// Node recurses through the children and passes a node with a "template" key to Nested. Both
// return null after recording an error; a rejected child is left out while its siblings are still
// read, so their errors are reported too.
class TemplateBuilder {
public:
    static std::unique_ptr<GameObject> Node(const Json& node, std::string_view defaultName, const std::string& parentPath,
                                            BuildContext& ctx, int depth) {
        if (!node.is_object()) {
            if (depth == 0) ctx.errors.push_back("the template must be a JSON object, got " + QuoteJson(node));
            else ctx.Fail(parentPath, "a child must be an object, got " + QuoteJson(node));
            return nullptr;
        }
        // The root has depth 0, so an object at depth 64 is still built and its child at 65 is
        // refused. A nested template counts from 0 again in its own build.
        if (depth > 64) {
            ctx.Fail(parentPath, "objects nest deeper than 64 levels");
            return nullptr;
        }
        std::string name(defaultName);
        if (auto it = node.find("name"); it != node.end()) {
            // A name of the wrong type is reported under the parent, as this object's own path is
            // not known yet.
            if (it->is_string()) name = it->get<std::string>();
            else ctx.Fail(parentPath, "name: expected text, got " + QuoteJson(*it));
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

        // This must come before the key check and the building below: the node's other keys are
        // overrides with a smaller allowed set. Nested gets the parent's path because it works out
        // the name itself.
        if (auto it = node.find("template"); it != node.end()) return Nested(node, *it, parentPath, ctx);

        for (auto it = node.begin(); it != node.end(); ++it)
            if (!kNodeKeys.contains(it.key()))
                Log::Warning("Template '", ctx.templatePath, "': object '", path, "': unknown key '", it.key(), "'; ignored");

        std::unique_ptr<Transform> transform;
        // Stays null unless a valid transform type is found; that decides below whether the
        // transform's fields are read.
        const ComponentType* transformType = nullptr;
        const Json* transformJson = nullptr;
        if (auto it = node.find("transform"); it != node.end()) {
            transformJson = &*it;
            const auto type = it->is_object() ? it->find("type") : it->end();
            // The order of the tests matters: type may be dereferenced only once the value is
            // known to be an object and the key was found.
            if (!it->is_object() || type == it->end() || !type->is_string()) {
                ctx.Fail(path, "transform: expected an object with a \"type\"");
            } else if (!(transformType = ComponentRegistry::Find(type->get<std::string>())) || !transformType->isTransform) {
                ctx.Fail(path, "transform: " + std::string(transformType ? "'" + type->get<std::string>() + "' is not a transform type"
                                                                         : "unknown transform type '" + type->get<std::string>() + "'"));
                // The lookup may have found an ordinary component type. Left set, its field
                // offsets would be used to write into the plain Transform created below.
                transformType = nullptr;
            } else {
                // The isTransform test above is what permits this cast; release hands ownership
                // from the Component pointer to the Transform one.
                transform.reset(static_cast<Transform*>(transformType->create().release()));
            }
        }
        // Used both when no transform is given and after a transform error, so the rest of the
        // node can still be read and checked.
        if (!transform) transform = std::make_unique<Transform>();
        std::unique_ptr<GameObject> object(new GameObject(name, std::move(transform)));
        object->building_ = true;  // no callbacks, whatever the flags say, until the tree is placed
        // Typed fields are read first and the node's own placement keys after them, so the latter
        // win where both set the same value.
        if (transformType) ReadComponentFields(*transformType, object->GetTransform(), *transformJson, path, "transform", ctx);
        ApplyPlacement(node, object->GetTransform(), path, ctx);
        ApplyObjectKeys(node, *object, path, ctx);

        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) ctx.Fail(path, "components: expected a list");
            else
                for (std::size_t i = 0; i < it->size(); ++i) AddComponent((*it)[i], *object, path, i, ctx);
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                ctx.Fail(path, "children: expected a list");
            } else {
                for (const Json& childNode : *it) {
                    auto child = Node(childNode, "GameObject", path, ctx, depth + 1);
                    if (!child) continue;
                    // Only the root of a tree keeps the flag. The child is cleared as it goes
                    // under a parent that still has it, which matches Clone, where only the root
                    // is flagged.
                    child->building_ = false;
                    child->parent_ = object.get();
                    object->children_.push_back(std::move(child));
                }
            }
        }
        return object;
    }

private:
    static void AddComponent(const Json& j, GameObject& object, const std::string& path, std::size_t index, BuildContext& ctx) {
        const auto typeKey = j.is_object() ? j.find("type") : j.end();
        if (!j.is_object() || typeKey == j.end() || !typeKey->is_string()) {
            ctx.Fail(path, "component " + std::to_string(index) + ": expected an object with a \"type\"");
            return;
        }
        const std::string typeName = typeKey->get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        // Transform types are refused here because an object has exactly one transform, chosen by
        // its own key before the components are added.
        if (!type || type->isTransform) {
            ctx.Fail(path, type ? "'" + typeName + "' is a transform type: name it in \"transform\", not in \"components\""
                                : "unknown component type '" + typeName + "'");
            return;
        }
        std::unique_ptr<Component> c = type->create();
        if (auto e = j.find("enabled"); e != j.end()) {
            if (e->is_boolean()) c->SetEnabled(e->get<bool>());
            else ctx.Fail(path, "component '" + typeName + "': enabled: expected true or false");
        }
        // The enabled flag and the fields are set before the object takes the component, so
        // AddComponent receives it already configured.
        ReadComponentFields(*type, *c, j, path, "component '" + typeName + "'", ctx);
        object.AddComponent(std::move(c), type->ticks);
    }

    // Loads another template, clones its prototype and lays the node's allowed keys over the copy.
    // A null return always comes with a recorded error, so a broken nested template also fails the
    // outer one.
    static std::unique_ptr<GameObject> Nested(const Json& node, const Json& ref, const std::string& parentPath,
                                              BuildContext& ctx) {
        // Named as the override says, else as the nested template's root.
        const auto nameKey = node.find("name");
        const bool named = nameKey != node.end() && nameKey->is_string();
        const auto PathOf = [&](const std::string& name) { return parentPath.empty() ? name : parentPath + "/" + name; };
        // Provisional when no name is given, since the nested root's name is known only after
        // loading. Under "Level", a template rooted at "Door" is reported as "Level/GameObject"
        // until the clone exists and as "Level/Door" afterwards.
        std::string path = PathOf(named ? nameKey->get<std::string>() : std::string("GameObject"));
        if (!ref.is_string()) {
            ctx.Fail(path, "template: expected a resource path");
            return nullptr;
        }
        const std::string nestedPath = ref.get<std::string>();
        auto nested = Resources::Load<Template>(nestedPath);
        if (!nested) {
            ctx.Fail(path, Resources::Exists<Template>(nestedPath) ? "template '" + nestedPath + "' could not be built (see above)"
                                                                   : "template: no template '" + nestedPath + "'");
            return nullptr;
        }
        auto object = Templates::Clone(nested->Prototype(), nested->hasRefs_);
        // The outer prototype now contains the nested references, although ctx.refs has no entry
        // for them. Without this, copies of the outer template would skip the remap and keep
        // references into the prototype.
        ctx.hasRefs = ctx.hasRefs || nested->hasRefs_;
        object->building_ = true;
        if (named) object->SetName(nameKey->get<std::string>());
        else path = PathOf(object->Name());
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!kNestedKeys.contains(it.key()))
                Log::Warning("Template '", ctx.templatePath, "': object '", path, "': '", it.key(),
                             "' cannot be overridden on a nested template; ignored");
        ApplyPlacement(node, object->GetTransform(), path, ctx);
        ApplyObjectKeys(node, *object, path, ctx);
        return object;
    }
};

// Writes out and hasRefs only on success; on failure it logs the reasons, returns false and lets
// the partial tree go.
bool Templates::Build(const Json& node, std::string_view templatePath, std::unique_ptr<GameObject>& out, bool& hasRefs) {
    std::vector<std::string>& stack = BuildStack();
    // If A includes B and B includes A, the stack holds A and B when A comes up again, and the log
    // shows "A -> B -> A". Without this test the loads would recurse without end.
    if (std::find(stack.begin(), stack.end(), templatePath) != stack.end()) {
        std::string chain;
        for (const std::string& p : stack) chain += p + " -> ";
        Log::Error("Template '", templatePath, "': includes itself (", chain, templatePath, "); nothing was built");
        return false;
    }
    stack.emplace_back(templatePath);
    // Removes the path on every way out. If a failed build left its entry behind, the next attempt
    // at the same template would be reported as including itself.
    struct Pop {
        std::vector<std::string>& s;
        ~Pop() { s.pop_back(); }
    } pop{stack};

    BuildContext ctx;
    ctx.templatePath = templatePath;
    std::unique_ptr<GameObject> root = TemplateBuilder::Node(node, LastElement(templatePath), "", ctx, 0);
    if (root) {
        for (const auto& ref : ctx.refs) {
            // Paths are looked up from the root's transform; an empty path or "." means the root
            // itself.
            Transform* target = (ref.path.empty() || ref.path == ".") ? &root->GetTransform() : root->GetTransform().Find(ref.path);
            if (!target) ctx.errors.push_back(ref.where + ": no object at '" + ref.path + "' in this template");
            else if (!ref.assign(target->GetGameObject()))
                ctx.errors.push_back(ref.where + ": the object at '" + ref.path + "' does not have the referenced type");
        }
    }
    if (!ctx.errors.empty() || !root) {
        for (const std::string& e : ctx.errors) Log::Error("Template '", templatePath, "': ", e);
        return false;
    }
    // Tells later clones whether they need the remap pass: true if this template or any template
    // nested in it holds references.
    hasRefs = ctx.hasRefs || !ctx.refs.empty();
    out = std::move(root);
    return true;
}

// Returns null when the build fails; the reasons are logged by then, and the half-made Template is
// freed with its pointer.
std::shared_ptr<Template> Template::FromJson(const Json& json, std::string_view path) {
    std::shared_ptr<Template> t(new Template());
    t->path_ = path;
    if (!Templates::Build(json, path, t->prototype_, t->hasRefs_)) return nullptr;
    return t;
}

std::shared_ptr<Template> Template::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Template '", resourcePath, "': cannot read ", file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    Json json = ParseJson(text.str(), &error);
    // A parse failure arrives as a discarded value, not as an exception, with the reason in error.
    if (json.is_discarded()) {
        Log::Error("Template '", resourcePath, "': ", file.string(), " is ", error);
        return nullptr;
    }
    return FromJson(json, resourcePath);
}

// Destroying the unique_ptr in prototype_ needs the complete GameObject type, which is known here.
Template::~Template() = default;

// ---- cloning ----

class TemplateCloner {
public:
    // Copies an object and its subtree without changing the source. With a map it records each
    // pair and lists the components whose fields need remapping; with null it skips both. Objects
    // and components already being destroyed are left out.
    static std::unique_ptr<GameObject> Node(const GameObject& src, MapRemap* map, std::vector<Component*>& clones) {
        const Transform& st = src.GetTransform();
        std::unique_ptr<Transform> transform;
        const ComponentType* transformType = nullptr;
        // typeid gives the dynamic type, so only an exact Transform is copy-constructed. A derived
        // one would lose its own part that way and has to be created through the registry.
        if (typeid(st) == typeid(Transform)) {
            transform = std::make_unique<Transform>(st);
        } else if ((transformType = ComponentRegistry::Find(typeid(st)))) {
            transform.reset(static_cast<Transform*>(transformType->create().release()));
            ComponentRegistry::CopyFields(*transformType, st, *transform);
            // CopyFields covers just the registered fields, so the placement is carried over by
            // hand.
            transform->localPosition_ = st.localPosition_;
            transform->localRotation_ = st.localRotation_;
            transform->localScale_ = st.localScale_;
            // Only registered types may enter this list, because Clone looks each one up again and
            // relies on finding it.
            if (map) clones.push_back(transform.get());
        } else {
            Log::Error("Instantiate: the transform of '", src.Path(), "' is of an unregistered type; copied as a plain one");
            transform = std::make_unique<Transform>(st);
        }
        std::unique_ptr<GameObject> object(new GameObject(src.Name(), std::move(transform), src.components_.size()));
        // Written straight to the members, bypassing the setters and whatever they would trigger
        // on an object that is not placed yet.
        object->tag_ = src.tag_;
        object->layer_ = src.layer_;
        object->activeSelf_ = src.activeSelf_;
        if (map) {
            map->map.emplace(const_cast<GameObject*>(&src), object.get());
            map->map.emplace(const_cast<Transform*>(&st), &object->GetTransform());
        }
        // Slot 0 is the transform, which has been copied above.
        for (std::size_t i = 1; i < src.components_.size(); ++i) {
            const Component& sc = *src.components_[i];
            if (sc.destroying_) continue;
            const ComponentType* type = ComponentRegistry::Find(typeid(sc));
            // Such a component is dropped, whereas an unregistered transform is replaced by a
            // plain one, since an object cannot do without a transform.
            if (!type) {
                Log::Error("Instantiate: ", sc.Describe(), " is of an unregistered type and is not copied");
                continue;
            }
            std::unique_ptr<Component> c = type->create();
            c->enabled_ = sc.enabled_;
            ComponentRegistry::CopyFields(*type, sc, *c);
            if (map) map->map.emplace(const_cast<Component*>(&sc), c.get());
            if (map) clones.push_back(c.get());  // only a copy with references to remap reads the list
            // The copy does not pass through AddComponent, so its owner and ticks must be filled
            // in here.
            c->owner_ = object.get();
            c->ticks_ = type->ticks;
            object->components_.push_back(std::move(c));
        }
        object->children_.reserve(src.children_.size());
        for (const auto& child : src.children_) {
            if (child->destroying_) continue;
            auto copy = Node(*child, map, clones);
            copy->parent_ = object.get();
            object->children_.push_back(std::move(copy));
        }
        return object;
    }
};

// Returns an unparented copy whose root is flagged as building; the caller places it and clears
// the flag. Passing false for remapRefs is right only if the original holds no references into
// itself, as the copy would otherwise go on pointing at the original's objects.
std::unique_ptr<GameObject> Templates::Clone(const GameObject& original, bool remapRefs) {
    MapRemap map;
    std::vector<Component*> clones;
    std::unique_ptr<GameObject> root = TemplateCloner::Node(original, remapRefs ? &map : nullptr, clones);
    root->building_ = true;
    if (remapRefs) {
        // Runs after the whole tree is copied, because a component may refer to an object that is
        // copied later. If a field refers to child B, it now gets B's copy; a field that refers to
        // an object outside the tree is left as it was.
        for (Component* c : clones) {
            const ComponentType* type = ComponentRegistry::Find(typeid(*c));
            void* base = type->Base(*c);
            for (const FieldInfo& f : type->fields)
                if (f.remap) f.remap(static_cast<char*>(base) + f.offset, map);
        }
    }
    return root;
}

// Places a clone and brings it to life. A parent takes precedence over scene, and with neither the
// clone becomes a root of the active scene.
GameObject& Templates::Finish(std::unique_ptr<GameObject> clone, Transform* parent, Scene* scene,
                              const Vector3* position, const Quaternion* rotation) {
    // Taken before the pointer is moved away; the object itself stays at the same address.
    GameObject& object = *clone;
    if (parent) {
        object.parent_ = &parent->GetGameObject();
        parent->GetGameObject().children_.push_back(std::move(clone));
    } else {
        (scene ? *scene : SceneManager::ActiveScene()).AddRoot(std::move(clone));
    }
    Transform& t = object.GetTransform();
    t.dirty_ = false;  // make Invalidate walk the new subtree
    t.Invalidate();
    // Applied only when both are given, and after parenting, so the values are set with the new
    // parent in place.
    if (position && rotation) t.SetPositionAndRotation(*position, *rotation);
    // Cleared last, so that the callbacks Refresh may start find the object already parented and
    // positioned.
    object.building_ = false;
    LifeCycle::Refresh(object);
    return object;
}

GameObject* Instantiate(const Template* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the template is missing (a failed load?); nothing was built");
        return nullptr;
    }
    // Passing hasRefs_ spares templates without references the pairing and the remap pass.
    return &Templates::Finish(Templates::Clone(original->Prototype(), original->hasRefs_), parent, nullptr);
}

GameObject* Instantiate(const Template* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the template is missing (a failed load?); nothing was built");
        return nullptr;
    }
    return &Templates::Finish(Templates::Clone(original->Prototype(), original->hasRefs_), parent, nullptr, &position, &rotation);
}

// Copies a live object. Nothing records whether it holds references, so the remap always runs.
// Without a parent, the copy goes to the active scene, whichever scene the original is in.
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original object is gone; nothing was built");
        return nullptr;
    }
    return &Templates::Finish(Templates::Clone(*original, true), parent, nullptr);
}

// ---- the registry ----

namespace {
struct Registry {
    // Owns the types, while byName only points at them. Each type has its own allocation, so
    // pointers to it survive a rehash of the map.
    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
    std::unordered_map<std::string, const ComponentType*> byName;
    std::atomic<std::uint64_t> registrations{0};  // what each thread's quick answers were made after
};
// Created on first use, so types can register during static initialisation in any order of source
// files.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

const ComponentType& ComponentRegistry::Add(std::type_index key, ComponentType type) {
    Registry& r = TheRegistry();
    // After a name clash the name leads to the later type, but the earlier one can still be found
    // by its C++ type if the keys differ.
    if (auto named = r.byName.find(type.name); named != r.byName.end())
        Log::Error("ComponentRegistry: two types register as '", type.name, "'; the later one wins");
    auto owned = std::make_unique<ComponentType>(std::move(type));
    const ComponentType& ref = *owned;
    r.byName[ref.name] = &ref;
    r.byType[key] = std::move(owned);
    // Makes each thread drop its remembered answers at its next lookup, including a remembered
    // "not registered" that may no longer hold.
    r.registrations.fetch_add(1, std::memory_order_relaxed);
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const Registry& r = TheRegistry();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    const Registry& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
    // A copy of a level asks for the same few types thousands of times, and hashing a long type
    // name each time showed. Each thread keeps its answers until another type registers.
    thread_local std::unordered_map<const std::type_info*, const ComponentType*> known;
    // Matches the counter's starting value: before the first registration, an empty cache is
    // already up to date.
    thread_local std::uint64_t knownAfter = 0;
    const std::uint64_t now = TheRegistry().registrations.load(std::memory_order_relaxed);
    if (knownAfter != now) {
        known.clear();
        knownAfter = now;
    }
    // Keyed by the address of the type_info. If one type had two such objects, it would merely
    // take two entries, as the slower lookup compares the types themselves.
    if (auto it = known.find(&type); it != known.end()) return it->second;
    const ComponentType* found = Find(std::type_index(type));
    // A null result is kept as well, so repeated questions about an unregistered type stay quick
    // until something registers.
    known.emplace(&type, found);
    return found;
}

// Both components must be of the given type, since the same offsets are applied to each.
// References are copied as they stand and still point where the source's do until Clone remaps
// them.
void ComponentRegistry::CopyFields(const ComponentType& type, const Component& from, Component& to) {
    const char* src = static_cast<const char*>(type.Base(from));
    char* dst = static_cast<char*>(type.Base(to));
    for (const FieldInfo& f : type.fields) f.copy(src + f.offset, dst + f.offset);
}

}  // namespace engine

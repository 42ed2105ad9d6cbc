#pragma once
// Templates: object trees described in JSON, built once into a prototype and cloned on Instantiate.
//
//   {
//     "name": "Enemy", "tag": "Enemy", "layer": "Enemy", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "transform": { "type": "RectTransform", ...its fields },      (optional)
//     "components": [ { "type": "Mover", "enabled": true, "speed": 2, "target": "Body/Head",
//                       "bullet": "Prefabs/Projectiles/Bullet" } ],
//     "children": [ { ... }, { "template": "Prefabs/Gun", "name": "Gun", "position": [0, 1, 0] } ]
//   }
//
// A component field holds a value, a reference to an object of the same tree (its path from the
// template root; "" is the root) or an asset (its resource path). A child may instead name another
// template, which is built in its place (name, placement and active flag may be overridden).
// An unknown component type, a field of the wrong type or a reference that finds nothing makes the
// whole template fail to load, with an error naming the template, the object path and the field;
// so does a template that includes itself, directly or through others. Keys that mean nothing
// (a misspelt key, a field the type lacks, a component list on a nested template) are warned about.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/data/JsonFwd.h"

namespace engine {

class Scene;

class Template {
public:
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<Template> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
    // Builds from JSON already in memory; `path` names it in messages. Null (logged) on any error.
    static std::shared_ptr<Template> FromJson(const Json& json, std::string_view path);

    ~Template();
    const std::string& Path() const { return path_; }
    // The built tree: inactive, in no scene, never awake. Read it, never change it.
    const GameObject& Prototype() const { return *prototype_; }

private:
    friend class Templates;
    friend class TemplateBuilder;
    friend GameObject* Instantiate(const Template*, Transform*);
    friend GameObject* Instantiate(const Template*, const Vector3&, const Quaternion&, Transform*);
    Template() = default;
    std::string path_;
    std::unique_ptr<GameObject> prototype_;
    bool hasRefs_ = false;
};

// Builds a copy of a template (or of a live object) under `parent`, or as a root of the active
// scene. The copy's objects get Awake and OnEnable (if active) once the whole tree is built.
GameObject* Instantiate(const Template* original, Transform* parent = nullptr);
GameObject* Instantiate(const Template* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
inline GameObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent = nullptr) {
    return Instantiate(original.get(), parent);
}

// Internal: the builder behind templates and scenes.
class Templates {
public:
    // Clones `original`'s tree. The result is owned by the caller, inactive-by-build until Finish.
    static std::unique_ptr<GameObject> Clone(const GameObject& original, bool remapRefs);
    // Places a clone under `parent` (or as a root of `scene`) and wakes it.
    static GameObject& Finish(std::unique_ptr<GameObject> clone, Transform* parent, Scene* scene,
                              const Vector3* position = nullptr, const Quaternion* rotation = nullptr);
    static bool Build(const Json& node, std::string_view templatePath, std::unique_ptr<GameObject>& out, bool& hasRefs);
};

}  // namespace engine

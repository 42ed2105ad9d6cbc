#pragma once
// Scenes: a named set of root objects. One scene is active at a time; loading another unloads it,
// except for the objects kept with DontDestroyOnLoad, which live in a scene of their own.
// A scene comes from assets ("Scenes/<name>.json", a template whose root's children become the
// scene's roots) or from a builder registered in code.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

class Template;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    std::vector<GameObject*> RootObjects() const;
    int RootCount() const { return int(roots_.size()); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Templates;
    friend class LifeCycle;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject&);

    void AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> TakeRoot(GameObject& object);
    int IndexOf(const GameObject& object) const;
    void DestroyAll();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// A scene being loaded in the background. Progress climbs to 0.9 while the scene loads and stays
// there until activation is allowed; the scene then becomes active at the end of that frame and
// the load is done (progress 1).
class SceneLoad {
public:
    const std::string& SceneName() const { return name_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    bool AllowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }
    Event<>& Completed() { return completed_; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
    bool failed_ = false;
    int stage_ = 0;
    std::shared_ptr<Template> prepared_;
    std::shared_ptr<std::function<void(Scene&)>> builder_;
    Event<> completed_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static Scene& ActiveScene();
    // The scene that holds objects kept across loads.
    static Scene& PersistentScene();

    // A scene built by code, found by name before the asset scenes.
    static void Register(std::string_view name, Builder builder);
    static bool Exists(std::string_view name);

    // Replaces the active scene: at once outside a frame, at the frame's end inside one, and
    // right after the current one when called while a scene activates (from Awake, OnEnable or
    // ActiveSceneChanged). An unknown scene is a logged error and changes nothing.
    static void LoadScene(std::string_view name);
    static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);

    // (previous active scene name, new active scene) after every change.
    static Event<const std::string&, Scene&>& ActiveSceneChanged();

    // Engine internals.
    static void Update();  // advances background loads and runs pending activations
    static void Reset();
    static void Shutdown();

private:
    static bool Activate(std::string_view name, const std::shared_ptr<Template>& prepared, const Builder* builder);
    static void RunPendingLoad();
};

}  // namespace engine

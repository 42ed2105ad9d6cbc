#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

struct SceneState {
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::map<std::string, std::shared_ptr<SceneManager::Builder>, std::less<>> builders;
    std::vector<std::shared_ptr<SceneLoad>> loads;
    std::string pendingSync;  // a LoadScene made during a frame or while a scene activates
    bool activating = false;  // building a scene and announcing it: a LoadScene now waits
    Event<const std::string&, Scene&> changed;
};

SceneState& S() {
    static SceneState state;
    return state;
}

std::string AssetPath(std::string_view name) { return "Scenes/" + std::string(name); }

// Why a scene asset did not load: it is missing, or its template is broken (logged just before).
std::string WhyNoScene(std::string_view name) {
    if (Resources::Exists<Template>(AssetPath(name)))
        return "its file " + AssetPath(name) + " could not be built (see the template error above)";
    return "not registered, and no asset " + AssetPath(name);
}

// Scenes that load another as they wake may chain this many loads at once; the rest wait a frame.
constexpr int kMaxChainedLoads = 8;

}  // namespace

Scene::~Scene() { DestroyAll(); }

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& r : roots_)
        if (!r->IsDestroying()) roots.push_back(r.get());
    return roots;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    object->scene_ = this;
    object->parent_ = nullptr;
    if (index < 0 || std::size_t(index) >= roots_.size()) roots_.push_back(std::move(object));
    else roots_.insert(roots_.begin() + index, std::move(object));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

int Scene::IndexOf(const GameObject& object) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == &object) return int(i);
    return -1;
}

void Scene::DestroyAll() {
    // Last root first, so that nothing sees a half-unloaded scene from below.
    while (!roots_.empty()) LifeCycle::DestroyNow(*roots_.back());
}

Scene& SceneManager::ActiveScene() {
    SceneState& s = S();
    if (!s.active) s.active = std::make_unique<Scene>("Untitled");
    return *s.active;
}

Scene& SceneManager::PersistentScene() {
    SceneState& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return *s.persistent;
}

void SceneManager::Register(std::string_view name, Builder builder) {
    S().builders[std::string(name)] = std::make_shared<Builder>(std::move(builder));
}

bool SceneManager::Exists(std::string_view name) {
    return S().builders.contains(name) || Resources::Exists<Template>(AssetPath(name));
}

Event<const std::string&, Scene&>& SceneManager::ActiveSceneChanged() { return S().changed; }

bool SceneManager::Activate(std::string_view name, const std::shared_ptr<Template>& prepared, const Builder* builder) {
    SceneState& s = S();
    std::shared_ptr<Template> scene = prepared;
    if (!builder && !scene) {
        auto it = s.builders.find(name);
        if (it != s.builders.end()) builder = it->second.get();
        else if (!(scene = Resources::Load<Template>(AssetPath(name)))) {
            Log::Error("SceneManager: scene '", name, "' not loaded: ", WhyNoScene(name), "; the active scene stays");
            return false;
        }
    }
    const std::string previous = ActiveScene().Name();
    s.activating = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{s.activating};
    s.active->DestroyAll();
    s.active = std::make_unique<Scene>(std::string(name));
    Scene& next = *s.active;
    if (builder) {
        LifeCycle::Guard(nullptr, "scene builder", [&] { (*builder)(next); });
    } else {
        // The scene file's root holds the scene's roots; clone it whole so references between
        // roots survive, then hand its children to the scene.
        std::unique_ptr<GameObject> holder = Templates::Clone(scene->Prototype(), true);
        std::vector<std::unique_ptr<GameObject>> roots;
        roots.swap(holder->children_);
        std::vector<GameObject*> placed;
        for (auto& root : roots) {
            root->building_ = true;
            placed.push_back(root.get());
            next.AddRoot(std::move(root));
        }
        // All roots become active before the first Awake, so each can find the others.
        for (GameObject* root : placed) root->building_ = false;
        LifeCycle::Refresh(placed);
    }
    LifeCycle::Guard(nullptr, "activeSceneChanged", [&] { s.changed.Invoke(previous, next); });
    return true;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("SceneManager: no scene '", name, "': ", WhyNoScene(name), "; the active scene stays");
        return;
    }
    if (S().activating || (Engine::Exists() && Engine::Instance().InStep())) {
        S().pendingSync = name;
        return;
    }
    Activate(name, nullptr, nullptr);
    RunPendingLoad();
}

void SceneManager::RunPendingLoad() {
    SceneState& s = S();
    for (int i = 0; i < kMaxChainedLoads && !s.pendingSync.empty(); ++i) {
        const std::string name = std::exchange(s.pendingSync, {});
        Activate(name, nullptr, nullptr);
    }
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    auto it = S().builders.find(name);
    if (it != S().builders.end()) load->builder_ = it->second;
    S().loads.push_back(load);
    return load;
}

void SceneManager::Update() {
    SceneState& s = S();
    RunPendingLoad();
    // Background loads advance one stage a frame: read and build the scene, then wait for
    // permission, then activate. Only the oldest load may activate, as loads finish in order.
    for (std::size_t i = 0; i < s.loads.size(); ++i) {
        SceneLoad& load = *s.loads[i];
        if (load.stage_ == 0) {
            load.stage_ = 1;
            load.progress_ = 0.3f;
        } else if (load.stage_ == 1) {
            if (!load.builder_) load.prepared_ = Resources::Load<Template>(AssetPath(load.name_));
            if (!load.builder_ && !load.prepared_) {
                Log::Error("SceneManager: background load of scene '", load.name_, "' failed: ", WhyNoScene(load.name_));
                load.failed_ = true;
                load.done_ = true;
                load.progress_ = 1;
            } else {
                load.stage_ = 2;
                load.progress_ = 0.9f;
            }
        } else if (load.stage_ == 2 && load.allow_ && i == 0) {
            Activate(load.name_, load.prepared_, load.builder_.get());
            load.done_ = true;
            load.progress_ = 1;
        }
    }
    RunPendingLoad();  // made by the scenes just activated
    std::vector<std::shared_ptr<SceneLoad>> finished;
    for (auto& load : s.loads)
        if (load->done_) finished.push_back(load);
    std::erase_if(s.loads, [](const auto& l) { return l->done_; });
    for (auto& load : finished) LifeCycle::Guard(nullptr, "scene load completed", [&] { load->completed_.Invoke(); });
}

void SceneManager::Reset() {
    SceneState& s = S();
    s.loads.clear();
    s.pendingSync.clear();
    s.activating = false;
    s.builders.clear();
    s.changed.Clear();
    s.active.reset();
    s.persistent.reset();
}

void SceneManager::Shutdown() {
    SceneState& s = S();
    s.loads.clear();
    if (s.active) s.active->DestroyAll();
    if (s.persistent) s.persistent->DestroyAll();
    s.active.reset();
    s.persistent.reset();
}

}  // namespace engine

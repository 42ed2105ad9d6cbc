#pragma once
// The loading screen: loads the game scene in the background with activation held, waits for the
// publisher SDK to start (at most vorlixkitMaxLoadTime seconds), has the heavy configuration
// parsed (on a worker thread when the remote load_configs_async is 1) and waits while the SDK's
// consent screen is up; then lets the game scene replace the loading scene.
//
// Each frame while loading: the bar shows clamp(0.5 x scene progress + 0.5 x SDK progress, 0, 1);
// once the scene has loaded, the frame's time counts as time in background; the parse starts in
// the first frame the SDK has started (or the wait has timed out); activation is allowed in the
// first frame that has the scene loaded, the SDK started, the parse done and no consent screen.
// Frame times are unscaled seconds, so the SDK cap is counted in frames' time.
//
// The worker's end is noted on the main thread in the first frame after it. When the parse is
// all that activation still waits for, the main thread waits for the worker to finish: on a
// device it has long finished by then, and a headless run, whose frames pass faster than real
// time, activates in the same frame as on a device instead of spinning frames.
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"

class LoadingController : public engine::Component {
public:
    engine::Ref<engine::Image> fill_image;  // the progress bar; its fill amount is the progress
    std::string sceneName = "Gameplay";
    float vorlixkitMaxLoadTime = 5;  // seconds to wait for the SDK before counting it as started
    // The consent screen; activation waits while it is active. Empty: the screen the SDK has up.
    engine::Ref<engine::GameObject> vorlixkit_gdpr_ui;
    ENGINE_FIELDS(fill_image, sceneName, vorlixkitMaxLoadTime, vorlixkit_gdpr_ui)

    float progressVorlixKit = 0;
    float progressScene = 0;
    bool sceneLoaded = false;
    bool vorlixkitDone = false;
    bool threadDone = false;
    bool loading = false;
    bool threadIsRunning = false;
    std::shared_ptr<engine::SceneLoad> sceneLoading;
    float vorlixkitLoadTime = 0;
    float inbackground = 0;  // real time of the last pause

    // Seconds of this start not spent loading (waits after the scene had loaded, and pauses);
    // kept for the whole process.
    static inline float timeInBackground = 0;
    // The heavy configuration's parse (Config::Load); tests put their own. An exception it throws
    // is logged and loading goes on with what was parsed.
    static std::function<void()> parseConfig;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Starts the configuration parse once.
    void StartThread();
    // The consent screen is up.
    bool ConsentShown() const;

private:
    static void RunParse(const std::function<void()>& parse);
    // Notes the worker's end; with `wait`, waits for it first.
    void CollectParse(bool wait);

    bool sdkGivenUp_ = false;  // the wait for the SDK ran out: the loading goes on without it
    std::shared_future<void> parse_;  // the worker's parse, while it runs
    engine::Subscription loadCompleted_;
};

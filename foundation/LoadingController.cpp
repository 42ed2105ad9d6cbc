/*
 * Start opens the scene load, and Update then polls the load, the SDK and the parse until
 * activation can be allowed. Clearing loading at that point makes later updates return at once.
 * The worker runs just the parse, while the flags and parse_ stay with the main thread.
 */
#include "foundation/LoadingController.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "foundation/Config.h"
#include "foundation/VorlixKit.h"

std::function<void()> LoadingController::parseConfig = [] { Config::Load(); };

void LoadingController::Start() {
    // The desktop steps at the program's --fps; there is no frame-rate target to set here.
    sceneLoading = engine::SceneManager::LoadSceneAsync(sceneName);
    // Held from the start, since the scene could otherwise take over before the SDK and the parse
    // are done.
    sceneLoading->SetAllowSceneActivation(false);
    loadCompleted_ = sceneLoading->Completed().Subscribe([this] { sceneLoaded = true; });
    loading = true;
}

void LoadingController::Update() {
    if (!sceneLoading || !loading) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    progressVorlixKit = VorlixKit::initializedProgress();
    vorlixkitDone = VorlixKit::isInitialized() || sdkGivenUp_;
    progressScene = sceneLoading->Progress();
    // With the scene at 0.9 and the SDK at 1, the bar shows 0.95.
    if (engine::Image* bar = fill_image.Get())
        bar->SetFillAmount(std::clamp(0.5f * progressScene + 0.5f * progressVorlixKit, 0.0f, 1.0f));

    // The threshold below 1 lets a load whose activation is held count as loaded before Completed
    // fires.
    if (progressScene > 0.89f || sceneLoaded) {
        sceneLoaded = true;
        timeInBackground += dt;
    }
    if (!vorlixkitDone) {
        vorlixkitLoadTime += dt;
        if (vorlixkitLoadTime > vorlixkitMaxLoadTime) {
            engine::Log::Warning("LoadingController: the SDK has not started after ", vorlixkitMaxLoadTime,
                                 " s; going on without it");
            sdkGivenUp_ = true;  // said once: later frames go on without asking again
            vorlixkitDone = true;
        } else {
            return;
        }
    }
    StartThread();
    const bool otherwiseReady = vorlixkitDone && sceneLoaded && loading && !ConsentShown();
    // Only an otherwise ready frame may block on the worker; other frames just poll, so the bar
    // keeps moving.
    CollectParse(otherwiseReady);
    if (otherwiseReady && threadDone) {
        sceneLoading->SetAllowSceneActivation(true);
        loading = false;
        engine::Log::Info("LoadingController: activating \"", sceneName, "\" after ",
                          engine::Time::RealtimeSinceStartup(), " s (", timeInBackground, " s waiting)");
    }
}

void LoadingController::OnApplicationPause(bool paused) {
    const float now = float(engine::Time::RealtimeSinceStartup());
    // A pause at 12 s that ends at 20 s adds 8 to timeInBackground.
    if (paused) inbackground = now;
    else timeInBackground += now - inbackground;
}

bool LoadingController::ConsentShown() const {
    // An assigned screen decides alone; the SDK is asked only when the reference is empty.
    if (engine::GameObject* screen = vorlixkit_gdpr_ui.Get()) return screen->ActiveInHierarchy();
    if (!engine::Sdk::Exists()) return false;
    const engine::ConsentScreen* open = engine::Sdk::Instance().CurrentConsentScreen();
    return open && !open->IsClosed() && open->GetGameObject().ActiveInHierarchy();
}

void LoadingController::StartThread() {
    if (threadIsRunning) return;
    threadIsRunning = true;
    if (VorlixKit::gameConfig().load_configs_async == 1) {
        // The worker gets its own copy of the parse function, so it reads neither this object nor
        // the static. Destroying the last future of a std::async task waits for the task to end.
        parse_ = std::async(std::launch::async, [parse = parseConfig] { RunParse(parse); }).share();
    } else {
        RunParse(parseConfig);
        threadDone = true;
    }
}

void LoadingController::RunParse(const std::function<void()>& parse) {
    try {
        if (parse) parse();
    } catch (const std::exception& e) {
        engine::Log::Error("LoadingController: the configuration parse failed (", e.what(),
                           "); going on with what was parsed");
    } catch (...) {
        engine::Log::Error("LoadingController: the configuration parse failed; going on with what was parsed");
    }
}

void LoadingController::CollectParse(bool wait) {
    if (threadDone || !parse_.valid()) return;
    // A zero timeout only polls; std::launch::async rules out the deferred status, which would
    // never become ready.
    if (!wait && parse_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    parse_.wait();  // RunParse catches on the worker: this never throws
    parse_ = {};
    threadDone = true;
}

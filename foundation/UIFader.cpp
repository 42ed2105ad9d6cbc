/*
 * Fades a full-screen image to opaque, requests a scene load and clears the image when the active
 * scene changes. ChangeScene and Restart only set the state; Update advances the fade and calls
 * Paint, and SceneChanged ends it by setting isFadeIn for the next Update. The pending flag has to
 * drop however a fade ends, or later requests would be refused.
 */
#include "foundation/UIFader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/time/Tweens.h"
#include "foundation/VorlixKit.h"
#include "foundation/PersistentSingleton.h"

void UIFader::Awake() {
    if (!KeepFirstInstance(*this, instance_)) return;
    sceneChanged_ = engine::SceneManager::ActiveSceneChanged().Subscribe(
        [this](const std::string&, engine::Scene&) { SceneChanged(); });
    Paint();
}

void UIFader::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

bool UIFader::ChangeScene(std::string_view scene, const engine::Color& colour, float damp) {
    if (pending_) {
        engine::Log::Debug("UIFader: already changing to \"", fadeScene, "\"; the request for \"", scene,
                           "\" is ignored");
        return false;
    }
    fadeDamp = damp;
    fadeScene = std::string(scene);
    fadeColor = colour;
    Restart();
    return true;
}

void UIFader::Restart() {
    alpha = 0;
    isFadeIn = false;
    start = true;
    loadRequested_ = false;
    // With a damp of 0 alpha never reaches 1 and no load follows; counting that as pending would
    // block later ChangeScene calls.
    pending_ = fadeDamp > 0;
}

void UIFader::SceneChanged() {
    if (start) isFadeIn = true;
    pending_ = false;
    loadRequested_ = false;
}

void UIFader::Update() {
    if (!start) return;
    // Aiming at 1.1 lets alpha pass 1 in finite time: with a step of 0.1 it goes 0.11, 0.209 and
    // passes 1 on frame 23.
    if (isFadeIn) alpha = 0;
    else alpha = alpha + (1.1f - alpha) * std::clamp(fadeDamp * engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
    Paint();
    if (alpha >= 1 && !isFadeIn) {
        // alpha stays at or above 1 until the scene changes, so later frames come here again.
        if (loadRequested_) return;
        loadRequested_ = true;
        if (!engine::SceneManager::Exists(fadeScene)) {
            engine::Log::Error("UIFader: no scene \"", fadeScene, "\" to change to; the screen clears again");
            isFadeIn = true;
            pending_ = false;
            return;
        }
        if (VorlixKit::gameConfig().performance_kill_tweens == 1) engine::Tweens::KillAll();
        engine::SceneManager::LoadScene(fadeScene);
    } else if (alpha <= 0 && isFadeIn) {
        start = false;
    }
}

void UIFader::Paint() {
    engine::Image* image = img.Get();
    if (!image) return;
    image->color = engine::Color(fadeColor.r, fadeColor.g, fadeColor.b, std::clamp(alpha, 0.0f, 1.0f));
    // A clear fader lets presses through to the screens below.
    image->raycastTarget = alpha > 0;
}

/*
 * Keeps a single fader alive across scene loads. Restart arms it, Update raises alpha and requests
 * the scene, and the scene-change event sets isFadeIn, which the next Update turns into a stop.
 */
#include "screens/UIFader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/time/Tweens.h"
#include "foundation/VorlixKit.h"

void UIFader::Awake() {
    if (instance_ && instance_ != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(GetGameObject());
    sceneChanged_ = engine::SceneManager::ActiveSceneChanged().Subscribe(
        [this](const std::string&, engine::Scene&) { isFadeIn = true; });
}

void UIFader::Restart() {
    alpha = 0;
    isFadeIn = false;
    start = true;
}

void UIFader::Update() {
    if (!start) return;
    if (isFadeIn) {
        alpha = 0;
        start = false;
        return;
    }
    // The step shrinks as alpha nears its target, so aiming at 1.1 lets it pass 1. With a clamped
    // factor of 0.5, alpha runs 0.55, 0.825, 0.9625, 1.03125 and the fourth frame loads.
    alpha += (1.1f - alpha) * std::clamp(fadeDamp * engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
    if (alpha < 1) return;
    if (VorlixKit::gameConfig().performance_kill_tweens == 1) engine::Tweens::KillAll();
    engine::SceneManager::LoadScene(fadeScene);
}

void UIFader::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

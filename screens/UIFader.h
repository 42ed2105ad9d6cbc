#pragma once
// Stand-in for the persistent scene fader, to be replaced by the screens' own code: the fade state
// and the scene load, without the overlay image.
//
// Armed by Var::ChangeScene: each frame the opacity moves towards 1.1 by fadeDamp x the unscaled
// frame time; once it reaches 1 every running tween is killed (when the remote key
// performance_kill_tweens is 1) and the scene fadeScene replaces the current one; the frame after
// the change of scene the fader clears and stops.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class UIFader : public engine::Component {
public:
    // The one fader of the run; null before the first scene that holds it.
    static UIFader* Instance() { return instance_; }

    std::string fadeScene = "Gameplay";
    float fadeDamp = 0;
    engine::Color fadeColor{0, 0, 0, 1};
    float alpha = 0;  // 0 to 1.1
    bool isFadeIn = false;
    bool start = false;

    // alpha 0, not fading in, running.
    void Restart();

    void Awake() override;
    void Start() override { Restart(); }
    void Update() override;
    void OnDestroy() override;

private:
    static inline UIFader* instance_ = nullptr;
    engine::Subscription sceneChanged_;
};

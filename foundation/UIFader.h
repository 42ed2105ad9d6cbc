#pragma once
// The persistent scene fader: a full-screen image that darkens the screen before a scene is
// loaded. Armed through ChangeScene (Var::ChangeScene): each frame, on unscaled time, the opacity
// moves towards 1.1 by Lerp(alpha, 1.1, fadeDamp x frame time); once it reaches 1 every running
// tween is killed (when the remote performance_kill_tweens is 1) and the load of fadeScene is
// requested, once. When the active scene changes the image clears at once and the fader stops.
// A request that comes while a requested fade or its load is pending is ignored.
//
// The first fader of the run keeps its object across loads; a later copy destroys its own object.
// When it first starts it arms itself with the colour and damp it holds (a damp of 0: the image
// stays clear and nothing loads).
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"

class UIFader : public engine::Component {
public:
    // The one fader of the run; null before the first scene that holds it.
    static UIFader* Instance() { return instance_; }

    engine::Ref<engine::Image> img;  // the full-screen image
    std::string fadeScene = "Gameplay";
    float fadeDamp = 0;
    engine::Color fadeColor{0, 0, 0, 1};  // its alpha is replaced by `alpha`
    ENGINE_FIELDS(img, fadeScene, fadeDamp, fadeColor)

    float alpha = 0;  // 0 to 1.1
    bool isFadeIn = false;  // the new scene is on: clear the image
    bool start = false;     // running

    // Stores the scene, colour and damp and restarts the fade; false (ignored) while an earlier
    // fade or its load is pending.
    bool ChangeScene(std::string_view scene, const engine::Color& colour, float damp);
    // alpha 0, not fading in, running.
    void Restart();
    // A fade that will load a scene is running, or its load has been requested.
    bool Pending() const { return pending_; }

    void Awake() override;
    void Start() override { Restart(); }
    void Update() override;
    void OnDestroy() override;

private:
    void SceneChanged();
    void Paint();

    static inline UIFader* instance_ = nullptr;
    engine::Subscription sceneChanged_;
    bool pending_ = false;
    bool loadRequested_ = false;
};

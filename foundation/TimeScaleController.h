#pragma once
// The one owner of the engine's time scale, on a persistent object of the first scene (a later copy
// destroys its own object). Pause and resume remember the scale; the freeze flag drops every
// request while it is set. Other systems read and write _paused and _stopUpdating directly.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

class TimeScaleController : public engine::Component {
public:
    // The controller in charge; null before the first scene builds it.
    static TimeScaleController* Instance() { return instance_.Get(); }

    float _prevTime = 1;        // restored when the pause ends; also a scale requested during a pause
    bool _paused = false;       // the game is paused (engine time scale 0)
    bool _stopUpdating = false;  // freeze: while set, every SetScale is ignored
    ENGINE_FIELDS(_prevTime, _paused, _stopUpdating)

    void Awake() override;
    void OnDestroy() override;

    // Ignored while frozen; only remembered while paused; else the engine's scale, with the fixed
    // step 0.02 s x scale (0.02 s when the scale is about 0).
    void SetScale(float scale);
    // Pause: remembers the current scale and stops time. Resume: applies the remembered scale.
    void TogglePause();
    void ToggleUpdating(bool on) { _stopUpdating = on; }
    bool IsPaused() const { return _paused; }

    static constexpr float kFixedStep = 0.02f;  // seconds of physics per step at scale 1
    // Sets the engine's scale and the fixed step that follows it, with no pause or freeze rules
    // (SetScale's last step).
    static void Apply(float scale);
    // SetScale of the controller in charge; with none (the first scene should carry one), Apply,
    // and the first such call of the process logs the fault naming `caller`.
    static void RequestScale(float scale, std::string_view caller);
    // The controller in charge is paused; false without one.
    static bool GamePaused() {
        const TimeScaleController* time = Instance();
        return time && time->IsPaused();
    }
    // Clears the once-per-process report of a missing controller (the folder's statics reset).
    static void ResetStatics() { reportedMissing_ = false; }

private:
    static inline engine::Ref<TimeScaleController> instance_;
    static inline bool reportedMissing_ = false;
};

#pragma once
// The HUD button of the stones power. With six stones or more it glows and can be pressed: the
// press spends every stone (stored at once), holds the game at 0.15 time scale against the
// slow-motion modifiers for 0.7 s of game time and raises PowerEvents::OnPowerActivated, which kills
// the human enemies of the hero's pattern; then it releases the hold, returns to scale 1 and
// raises PowerEvents::OnPowerDeactivated. Which HUD control calls Toggle and Activate is the HUD's
// binding (its click calls "ThanosPowerButton.Activate").
#include "engine/core/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/Image.h"

class ThanosPowerButton : public engine::Component {
public:
    engine::Ref<engine::Image> glow;
    engine::Ref<engine::Image> darkness;
    engine::Ref<engine::Image> progress;
    ENGINE_FIELDS(glow, darkness, progress)

    static constexpr int kStonesNeeded = 6;
    static constexpr float kPowerScale = 0.15f;
    static constexpr float kPowerSeconds = 0.7f;  // scaled time
    static constexpr float kPulseSize = 242;

    static int GetStonesCount();
    static bool CanBeActive() { return GetStonesCount() >= kStonesNeeded; }
    // Shows or hides the button and its glow, darkness and progress by the stones.
    void Toggle(bool active);
    void Activate();

    void Start() override;
    void OnDestroy() override;

    // The power is running (between Activate and its end).
    static bool Running() { return running_; }
    // Ends a running power: the hold released, scale 1, PowerEvents::OnPowerDeactivated. Its delayed
    // call does this, or the next scene's activation when a load dropped that call.
    static void End();
    static void ResetStatics();

private:
    engine::Sequence pulse_;
    static inline bool running_ = false;
    static inline engine::Tween end_;
    static inline engine::Subscription unload_;
};

/*
 * Runs the stones power as static state that outlives the button: Activate spends the stones,
 * slows the game and raises the start event, and End undoes the slowdown and raises the end event.
 * The delayed call and the scene change both lead to End, and the running flag lets just the first
 * of them act. Separately, Start gives the glow an endless pulse that stops with the button.
 */
#include "combat/indicators/ThanosPowerButton.h"

#include "combat/indicators/PowerStones.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "foundation/TimeScaleController.h"
#include "level/camera/PowerEvents.h"

using namespace engine;

int ThanosPowerButton::GetStonesCount() { return PowerStones::Count(); }

void ThanosPowerButton::Toggle(bool active) {
    if (GetGameObject().ActiveSelf() != active) GetGameObject().SetActive(active);
    const int stones = GetStonesCount();
    if (Image* g = glow.Get()) g->GetGameObject().SetActive(stones >= kStonesNeeded);
    if (Image* d = darkness.Get()) d->GetGameObject().SetActive(stones < kStonesNeeded);
    if (Image* p = progress.Get()) p->SetFillAmount(float(stones) / float(kStonesNeeded));
}

void ThanosPowerButton::Activate() {
    GetGameObject().SetActive(false);
    // Cleared before the event is raised, so listeners that recolour their pips already find an
    // empty list.
    PowerStones::Clear();
    TimeScaleController* time = TimeScaleController::Instance();
    // Requested before the hold goes on, while End lifts the hold before it asks for scale 1. At
    // 0.15 the 0.7 s of scaled time last about 4.7 s on the clock.
    TimeScaleController::RequestScale(kPowerScale, "the stones power");
    if (time) time->ToggleUpdating(true);
    running_ = true;
    PowerEvents::OnPowerActivated.Invoke();
    // Not tied to the button: it is hidden now and may be gone before the power ends. A scene
    // load may drop the delayed call (performance_kill_tweens), so the next scene ends the power.
    end_ = Tweens::DelayedCall(kPowerSeconds, [] { End(); });
    unload_ = SceneManager::ActiveSceneChanged().Subscribe([](const std::string&, Scene&) { End(); });
}

void ThanosPowerButton::End() {
    if (!running_) return;
    // Lowered before the event below, so a handler that calls End again returns at once.
    running_ = false;
    end_.Kill();
    unload_ = {};
    if (TimeScaleController* t = TimeScaleController::Instance()) t->ToggleUpdating(false);
    TimeScaleController::RequestScale(1, "the stones power");
    PowerEvents::OnPowerDeactivated.Invoke();
}

// Forgets a running power without ending it: no event is raised and the time scale is left alone.
void ThanosPowerButton::ResetStatics() {
    running_ = false;
    end_ = {};
    unload_ = {};
}

void ThanosPowerButton::Start() {
    Image* g = glow.Get();
    if (!g) return;
    auto* rect = dynamic_cast<RectTransform*>(&g->GetTransform());
    Ref<Image> ref(g);
    // Grows from nothing over 0.8 s, fades in at 0.3 s, out from 0.8 s over 1 s; then again.
    pulse_ = Tweens::NewSequence();
    pulse_.AppendCallback([ref] {
        if (Image* i = ref.Get()) i->color.a = 0;
    });
    if (rect) {
        rect->SetSizeDelta({0, 0});
        pulse_.Append(Tweens::To<Vector2>([rect] { return rect->SizeDelta(); },
                                          [rect](Vector2 v) { rect->SetSizeDelta(v); }, Vector2(kPulseSize), 0.8f)
                          .SetTarget(rect));
    }
    // Inserted at fixed times beside the growth: alpha is 1 at 0.4 s and back at 0 at 1.8 s, which
    // is the length of one round.
    pulse_.Insert(0.3f, UITweens::Fade(*g, 1, 0.1f));
    pulse_.Insert(0.8f, UITweens::Fade(*g, 0, 1));
    pulse_.SetTarget(g);
    pulse_.SetLoops(-1, LoopType::Restart);
}

void ThanosPowerButton::OnDestroy() { pulse_.Kill(); }

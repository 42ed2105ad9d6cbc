/*
 * Runs a countdown from each enable; disabling the object before it ends cancels the event, and
 * enabling it again starts a fresh count.
 */
#include "base/collection/UICustomizeSuitcaseAnimEvents.h"

#include "engine/time/Tweens.h"

void UICustomizeSuitcaseAnimEvents::OnSuitcaseOpenAnimFinished() { OnSuitcaseOpened.Invoke(); }

void UICustomizeSuitcaseAnimEvents::OnEnable() {
    opening_.Kill();
    opening_ = engine::Tweens::DelayedCall(openTime, [this] { OnSuitcaseOpenAnimFinished(); }, true).SetTarget(this);
}

void UICustomizeSuitcaseAnimEvents::OnDisable() { opening_.Kill(); }

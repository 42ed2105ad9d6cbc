/*
 * Moves one step's fill between 0 and 1 and swaps its unlock icons; fillTween_ holds the running
 * fill so that a new target or destruction can stop it.
 */
#include "base/UIBaseProgressElement.h"

#include "engine/ui/UITweens.h"

void UIBaseProgressElement::SetProgressed(bool progressed, bool with_animation) {
    engine::Image* image = fill.Get();
    const float to = progressed ? 1.0f : 0.0f;
    // The tween check matters: a fill just starting towards 1 still reads 0, yet must be stopped
    // when 0 is asked for.
    if (image && image->fillAmount == to && !fillTween_.IsActive()) return;  // already there
    fillTween_.Kill();
    if (!image) return;
    if (with_animation)
        fillTween_ = engine::UITweens::Fill(*image, to, 0.35f);
    else
        image->fillAmount = to;
}

void UIBaseProgressElement::SetUnlocksOutfit(bool uo) {
    if (outfitUnlockIcon) outfitUnlockIcon->SetActive(uo);
    if (uo && gunUnlockIcon) gunUnlockIcon->SetActive(false);
}

void UIBaseProgressElement::SetUnlocksGun(bool ug) {
    if (gunUnlockIcon) gunUnlockIcon->SetActive(ug);
    if (ug && outfitUnlockIcon) outfitUnlockIcon->SetActive(false);
}

void UIBaseProgressElement::OnDestroy() { fillTween_.Kill(); }

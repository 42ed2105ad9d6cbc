/*
 * Plays a reward popup: it shows the icon that matches the currency, writes the amount, then fades
 * the group in, lifts it and fades it out. The sequence is returned so that the caller can follow
 * it, and is empty when there is no canvas group.
 */
#include "screens/anim/UIFadeRewardCurrency.h"

#include <string>

#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"

using namespace engine;

Sequence UIFadeRewardCurrency::Play(CurrencyType t, int amount, float delay) {
    auto show = [](const Ref<GameObject>& icon, bool on) {
        if (GameObject* o = icon.Get()) o->SetActive(on);
    };
    show(iconCash, t == CurrencyType::CASH);
    show(iconGems, t == CurrencyType::GEMS);
    show(iconHammers, t == CurrencyType::HAMMERS);
    show(iconPuzzle, t == CurrencyType::PUZZLE);
    if (Text* label = valueLabel.Get()) label->SetText("+" + std::to_string(amount));

    CanvasGroup* group = cg.Get();
    if (!group) return {};
    Transform& popup = group->GetTransform();
    group->alpha = 0;
    popup.SetLocalScale(Vector3(1));
    // Both moves use absolute heights based on this position, so the popup ends 87.5 units above
    // where it began.
    const Vector3 at = popup.LocalPosition();
    const float y0 = at.y;
    auto moveY = [&](float y, float seconds) {
        return TransformTweens::MoveLocal(popup, {at.x, y, at.z}, seconds);
    };
    Sequence run = Tweens::NewSequence();
    // With delay 0, the fade-in, lift and growth start at 0.125 s, the long rise runs from 0.375
    // to 1.375 s, and the fade-out from 1.025 to 1.325 s, ending just before the rise does.
    run.AppendInterval(0.125f)
        .AppendInterval(delay)
        .Append(UITweens::Fade(*group, 1, 0.1f))
        .Join(moveY(y0 + 25, 0.25f).SetEase(Ease::OutQuad))
        .Join(TransformTweens::Scale(popup, 1.15f, 0.25f).SetEase(Ease::OutSine))
        .Append(moveY(y0 + 87.5f, 1).SetEase(Ease::InQuad))
        .Insert(0.125f + delay + 0.25f + 0.65f, UITweens::Fade(*group, 0, 0.3f));
    run.SetTarget(group);
    if (destroyOnComplete) {
        Ref<GameObject> self(&GetGameObject());
        run.OnComplete([self] {
            if (GameObject* o = self.Get()) Destroy(o);
        });
    }
    return run;
}

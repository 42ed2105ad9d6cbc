/*
 * Builds one sequence per enabling that moves the banner between its own height above the anchor
 * and 0; the deactivation at its end lets the next activation start it again.
 */
#include "screens/header/UINewWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

using namespace engine;

void UINewWorld::OnEnable() {
    // A sequence left from an earlier enabling would move the same rect and could deactivate the
    // banner early.
    seq.Kill();
    if (currentWorldIcon)
        if (Transform* icon = GetTransform().Find("Icon"))
            if (auto* image = icon->GetGameObject().GetComponent<Image>()) image->sprite = currentWorldIcon();
    RectTransform* rect = RectTransform::Of(&GetTransform());
    if (!rect) return;
    const float height = rect->Size().y;
    const float x = rect->AnchoredPosition().x;
    rect->SetAnchoredPosition({x, height});
    Ref<GameObject> self(&GetGameObject());
    seq = Tweens::NewSequence();
    // The run takes 0.2 + 0.35 + 2 + 0.3 = 2.85 s.
    seq.AppendInterval(0.2f)
        .Append(UITweens::AnchorPosition(*rect, {x, 0}, 0.35f).SetEase(Ease::OutBack))
        .AppendInterval(2)
        .Append(UITweens::AnchorPosition(*rect, {x, height}, 0.3f).SetEase(Ease::InBack))
        .OnComplete([self] {
            if (GameObject* o = self.Get()) o->SetActive(false);
        });
    seq.SetEase(Ease::Linear).SetTarget(rect);
}

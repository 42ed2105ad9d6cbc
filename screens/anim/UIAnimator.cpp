/*
 * Builds a single sequence from the child elements on every enable, killing the previous one
 * first.
 */
#include "screens/anim/UIAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Tweens.h"
#include "screens/anim/UIElement.h"

using namespace engine;

void UIAnimator::OnEnable() {
    sequence_.Kill();
    sequence_ = Tweens::NewSequence();
    for (UIElement* element : GetGameObject().GetComponentsInChildren<UIElement>()) {
        if (element->autoplay) continue;
        Tween tween = element->CreateAnimation();
        if (!tween.IsActive()) continue;
        element->SetEasing(tween);
        // The element's delay becomes its position in the sequence, which is why SetEasing leaves
        // the delay out.
        sequence_.Insert(element->delay, tween);
    }
    Ref<UIAnimator> self(this);
    // Only hooks set before the object is enabled get attached.
    if (onStart)
        sequence_.OnStart([self] {
            if (UIAnimator* a = self.Get(); a && a->onStart) a->onStart();
        });
    if (onComplete)
        sequence_.OnComplete([self] {
            if (UIAnimator* a = self.Get(); a && a->onComplete) a->onComplete();
        });
    sequence_.SetAutoKill(false);
}

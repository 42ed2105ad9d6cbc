/*
 * Implements the shared life cycle of single-tween UI elements and the concrete tweens. Enabling
 * an autoplay element runs Setup and then Play, which asks the subclass for a tween through
 * CreateAnimation and applies easing, clock and delay. Each CreateAnimation puts its result in
 * current, which AddCallbacks hooks and OnDisable may kill. An element that lacks the component it
 * animates returns an empty tween, and Play then stops quietly.
 */
#include "screens/anim/UIElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "screens/anim/ButtonAnimation.h"

using namespace engine;

void UIElement::Play(bool setup) {
    if (setup) Setup();
    Tween tween = CreateAnimation();
    if (!tween.IsActive()) return;
    SetEasing(tween).SetDelay(delay);
    current = tween;
}

Tween UIElement::SetEasing(Tween tween) const {
    tween.SetEase(easing);
    if (timescaleIndependant) tween.SetUnscaled();
    return tween;
}

// Works on current, so a subclass must store its new tween there before calling this.
void UIElement::AddCallbacks(std::function<void()> first) {
    if (!current.IsActive()) return;
    Ref<UIElement> self(this);
    if (OnStart)
        current.OnStart([self] {
            if (UIElement* e = self.Get(); e && e->OnStart) e->OnStart();
        });
    if (OnComplete || first)
        current.OnComplete([self, first] {
            // Runs even when the element is gone, so whatever is passed as first must guard its
            // own references.
            if (first) first();
            if (UIElement* e = self.Get(); e && e->OnComplete) e->OnComplete();
        });
}

void UIElement::OnEnable() {
    if (autoplay) {
        Setup();
        // Passes false because Setup has just run.
        Play(false);
    }
    if (OnEnabled) OnEnabled();
}

void UIElement::OnDisable() {
    // Without killOnDisable the tween keeps running while the object is disabled.
    if (!killOnDisable) return;
    current.Kill();
    current = {};
}

RectTransform* UIElement::Rect() const { return RectTransform::Of(&GetTransform()); }

Tween UIFadeAnim::CreateAnimation() {
    auto* group = GetGameObject().GetComponent<CanvasGroup>();
    if (!group) return {};
    // The alpha must be read before the next line overwrites it. It replaces finalAlpha, so each
    // new build takes the alpha the group has at that moment.
    if (useCurrentlySetAsFinal) finalAlpha = group->alpha;
    group->alpha = startingAlpha;
    current = UITweens::Fade(*group, finalAlpha, time);
    AddCallbacks();
    return current;
}

Tween UIMoveAnim::CreateAnimation() {
    RectTransform* rect = Rect();
    if (!rect) return {};
    // The current position is taken as the destination before the element jumps to moveFrom.
    if (moveToInitial) moveTo = rect->AnchoredPosition();
    if (!relative) rect->SetAnchoredPosition(moveFrom);
    current = UITweens::AnchorPosition(*rect, moveTo, time).SetRelative(relative);
    AddCallbacks();
    return current;
}

Tween UIMoveBlik::CreateAnimation() {
    RectTransform* rect = Rect();
    if (!rect) return {};
    rect->SetAnchoredPosition(moveFrom);
    Sequence sweep = Tweens::NewSequence();
    sweep.Append(UITweens::AnchorPosition(*rect, moveTo, time).SetEase(Ease::OutBack))
        .Insert(time + delayBetween, UITweens::AnchorPosition(*rect, moveTo2, time2).SetEase(Ease::InBack));
    sweep.SetLoops(-1, LoopType::Restart).SetTarget(rect);
    current = sweep;
    AddCallbacks();
    return current;
}

namespace {

// The pop shared by both scale members: the YoYoButton rests during it and plays after it.
Tween ScalePop(UIElement& element, const Vector3& end, bool checkYoyo) {
    Transform& t = element.GetTransform();
    YoYoButton* yoyo = checkYoyo ? element.GetGameObject().GetComponent<YoYoButton>() : nullptr;
    // Stop kills every tween on the transform, so it has to run before the pop is created.
    if (yoyo) yoyo->Stop();
    element.current = TransformTweens::Scale(t, end, element.time);
    if (!yoyo) {
        element.AddCallbacks();
        return element.current;
    }
    Ref<YoYoButton> pulse(yoyo);
    // The pulse resumes from the completion callback, so a pop killed before its end does not
    // restart it.
    element.AddCallbacks([pulse] {
        if (YoYoButton* y = pulse.Get()) y->Play();
    });
    return element.current;
}

}  // namespace

void UIScaleAnim::Setup() { GetTransform().SetLocalScale(Vector3(startScale)); }

Tween UIScaleAnim::CreateAnimation() { return ScalePop(*this, Vector3(endScale), checkYoyo); }

void UIScaleVectorAnim::Setup() { GetTransform().SetLocalScale(startScale); }

Tween UIScaleVectorAnim::CreateAnimation() { return ScalePop(*this, endScale, checkYoyo); }

Tween UIUpDownAnim::CreateAnimation() {
    if (current.IsActive() && continous) return current;
    RectTransform* rect = Rect();
    if (!rect) return {};
    // When relative, moveFrom offsets the start and moveTo is the travel from there: at y 10 with
    // moveFrom -5 and moveTo 10, the bob runs between 5 and 15.
    const Vector2 start = relative ? rect->AnchoredPosition() + moveFrom : moveFrom;
    rect->SetAnchoredPosition(start);
    current = UITweens::AnchorPosition(*rect, moveTo, time).SetRelative(relative);
    if (loop) current.SetLoops(-1, LoopType::Yoyo);
    return current;
}

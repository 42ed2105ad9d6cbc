/*
 * Each change goes through UpdateCount or AddCount, which move _count to its new value first and
 * then either write the text or hand the old and new values to Count. The running tween touches
 * only the text, so _count is never a half-way value. The small classes at the end just say which
 * stored amount theirs is.
 */
#include "screens/header/UICurrencyCounters.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Var.h"

using namespace engine;

void UICurrencyCounter::ReadStored() {
    _count = Stored();
    SetText(_count);
}

void UICurrencyCounter::SetText(int value) {
    if (Text* text = label_.Get()) text->SetText(std::to_string(value));
}

void UICurrencyCounter::UpdateCount(bool animate) {
    const int from = _count;
    _count = Stored();
    // Ending the old count fires its kill callback, which writes the old target; this must come
    // before the new text is set, or the old number would overwrite it.
    if (style_.stopsRunning)
        if (Text* text = label_.Get()) Tweens::Kill(text, true);
    if (animate) Count(from, _count);
    else SetText(_count);
}

void UICurrencyCounter::AddCount(int amount, bool animate) {
    // The start is the previous target, not the number on screen: adding 5 during a count from 10
    // to 20 counts from 20 to 25.
    const int from = _count;
    _count += amount;
    if (style_.stopsRunning)
        if (Text* text = label_.Get()) Tweens::Kill(text, true);
    if (animate) Count(from, _count);
    else SetText(_count);
}

void UICurrencyCounter::Count(int from, int to) {
    Text* text = label_.Get();
    if (!text) return;
    Ref<Text> ref(text);
    Tween count = Tweens::FromTo(
                      [ref](float v) {
                          // A value of 14.7 shows as 14, so a rising count doesn't show its target
                          // before reaching it.
                          if (Text* t = ref.Get()) t->SetText(std::to_string(int(std::floor(v))));
                      },
                      float(from), float(to), _animationTime)
                      .SetTarget(text);
    if (style_.snap == Snap::None) return;
    Ref<UICurrencyCounter> self(this);
    // A float holds every whole number only up to 16,777,216, so the callback writes the int
    // target itself.
    count.OnKill([self, to] {
        if (UICurrencyCounter* c = self.Get()) c->SetText(to);
    });
}

void UICurrencyCounter::ShowCounter(bool withAnimation) {
    Transform& t = GetTransform();
    Tweens::Kill(&t);
    GetGameObject().SetActive(true);
    // The counter is activated before this, so that the layout makes room for it.
    if (RectTransform* parent = RectTransform::Of(t.Parent())) LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
    if (withAnimation) TransformTweens::Scale(t, 1, 0.35f).SetEase(Ease::OutBack);
    else t.SetLocalScale(Vector3(1));
}

void UIKeys::Hide(bool withAnimation, float delay) {
    if (noHideLevel > 0) return;
    Transform& t = GetTransform();
    Tweens::Kill(&t);
    if (!withAnimation) {
        t.SetLocalScale(Vector3(0));
        GetGameObject().SetActive(false);
        return;
    }
    Ref<GameObject> object(&GetGameObject());
    TransformTweens::Scale(t, 0, 0.35f).SetEase(Ease::OutBack).SetDelay(delay).OnComplete([object] {
        if (GameObject* o = object.Get()) o->SetActive(false);
    });
}

void UIKeys::AddNoHideLevel() {
    ++noHideLevel;
    // The level is already raised, so new hides are refused; this drops one that is running or
    // still waiting out its delay.
    Tweens::Kill(&GetTransform());
    Show(true);
}

void UIKeys::RemoveNoHideLevel() {
    // Stopping at 0 matters: at -1 the next add would only reach 0 and Hide would work again.
    // Lowering the level hides nothing by itself.
    if (noHideLevel > 0) --noHideLevel;
}

int UIMoney::Stored() const { return Var::GetMoney(); }
int UIGems::Stored() const { return Var::GetGems(); }
int UIKeys::Stored() const { return Var::GetKeys(); }
int UIHammers::Stored() const { return Var::GetHammers(); }
int UIPuzzles::Stored() const { return Var::GetPuzzles(); }

/*
 * Animates a die throw and the view that counts the dice left. Both classes work through tweens: a
 * method sets the start pose at once, hands the motion to a tween and returns, and later state
 * changes come from the tween's callbacks. Those callbacks hold raw pointers to the component or
 * its label, so each OnDestroy kills the tweens first. A die must not be treated as ready when
 * RollDice returns, but once `usable` is true again.
 */
#include "meta/weekly/UIWeeklyEventDice.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/platform/Random.h"
#include "engine/time/Ease.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"

using engine::Vector3;

// ---- the die ----

Vector3 UIWeeklyEventDice::FaceRotation(int roll) {
    // Faces that add up to 7 get opposite turns: 1 and 6 are -90 and -270 (the same as 90) about
    // x, 2 and 5 the same about z, 3 and 4 half a turn apart. A number outside 1 to 6 shows the
    // pose of 4.
    switch (roll) {
        case 1: return {-90, 0, 0};
        case 2: return {0, 0, -270};
        case 3: return {180, 0, 0};
        case 4: return {0, 0, 0};
        case 5: return {0, 0, -90};
        case 6: return {-270, 0, 0};
        default: return {0, 0, 0};
    }
}

void UIWeeklyEventDice::RollDice(int roll, int rollType) {
    GetGameObject().SetActive(true);
    usable = false;
    if (engine::Transform* face = outcome.Get()) face->SetLocalEulerAngles(FaceRotation(roll));
    if (engine::Transform* numbers = numbersParent.Get())
        for (int i = 0; i < numbers->ChildCount(); ++i) {
            engine::GameObject& child = numbers->GetChild(i)->GetGameObject();
            const std::string& name = child.Name();
            int n = 0;
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
            // The whole name must be a number: "3" is shown or hidden by the roll, while "3a"
            // stops the parse early and that child keeps its state.
            if (error == std::errc{} && end == name.data() + name.size()) child.SetActive(n == roll);
        }
    // The throw: from below (the button's side) up in an arc, tumbling, onto the middle of the tray.
    engine::Transform& t = GetTransform();
    // An earlier throw still running would go on writing the position, scale and angles set below.
    throw_.Kill();
    const float fromX = rollType == 0 ? -120.0f : rollType == 1 ? 120.0f : 0.0f;
    // Range leaves out its upper end, so this is 1, 2 or 3; it varies both the starting tilt and
    // the tumble.
    const int idle = engine::Random::Range(1, 4);
    t.SetLocalPosition(Vector3(fromX, -160, 0));
    t.SetLocalScale(Vector3(0.4f));
    t.SetLocalEulerAngles(Vector3(float(idle) * 40, float(idle) * 70, 0));
    engine::Sequence seq = engine::Tweens::NewSequence();
    // The jump's goal is in world space, so the parent's own origin is converted first.
    seq.Append(engine::TransformTweens::Jump(t, t.Parent() ? t.Parent()->TransformPoint(Vector3(0, 0, 0)) : Vector3(0),
                                             220, 1, kLandTime)
                   .SetEase(engine::Ease::OutQuad));
    // Full size is reached at 0.8 * 0.6 = 0.48 s of sequence time, well before the landing.
    seq.Join(engine::TransformTweens::Scale(t, 1.0f, kLandTime * 0.6f).SetEase(engine::Ease::OutBack));
    seq.Join(engine::TransformTweens::RotateLocal(t, Vector3(720 + 15 * idle, 360, 0), kLandTime,
                                                  engine::RotateMode::Euler)
                 .SetEase(engine::Ease::OutCubic));
    // The tumble aims at 720 + 15 * idle about x, 750 for an idle of 2, which is 30 degrees off
    // level. The reset to zero lays the cube flat before the listener hears of the landing.
    seq.AppendCallback([this] {
        GetTransform().SetLocalEulerAngles(Vector3(0));
        if (onLanded) onLanded();
    });
    seq.Append(engine::TransformTweens::PunchScale(t, Vector3(0.15f), kSettleTime, 6, 0.5f));
    seq.AppendCallback([this] { OnDiceDone(); });
    seq.SetTarget(this).SetTimeScale(speed);
    // SetSpeed and OnDestroy reach the running throw through this handle.
    throw_ = seq;
}

void UIWeeklyEventDice::SetSpeed(float s) {
    speed = s;
    // A throw in the air changes pace at once; later ones pick up the stored speed.
    if (throw_.IsActive()) throw_.SetTimeScale(s);
}

void UIWeeklyEventDice::OnDestroy() { throw_.Kill(); }

// ---- the rolling view ----

void UIWeeklyEventRollingView::Show(int amount, bool with_animation) {
    diceLeft = amount;
    open = true;
    if (engine::Text* t = rollsLeft.Get()) t->SetText(std::to_string(amount));
    if (engine::Image* s = spinner.Get()) {
        engine::Tweens::Kill(s);
        s->fillAmount = 0;
    }
    GetGameObject().SetActive(true);
    if (engine::Image* icon = dice.Get()) {
        engine::Transform& t = icon->GetTransform();
        // A Hide still shrinking the icon must be stopped, or its OnComplete would switch off the
        // view just shown.
        engine::Tweens::Kill(&t);
        if (with_animation) {
            t.SetLocalScale(Vector3(0));
            engine::TransformTweens::Scale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetTarget(&t);
        } else {
            t.SetLocalScale(Vector3(1));
        }
    }
}

void UIWeeklyEventRollingView::RollDice() {
    diceLeft -= 1;
    if (engine::Text* t = rollsLeft.Get()) t->SetText(std::to_string(diceLeft));
    if (engine::Image* s = spinner.Get()) s->GetGameObject().SetActive(false);
    if (engine::Image* icon = dice.Get()) {
        engine::Transform& t = icon->GetTransform();
        engine::Tweens::Kill(&t);
        // While dice remain the icon pops back from 0.85; the last one shrinks away. After
        // Show(2), the first roll pops and the second shrinks.
        if (diceLeft > 0) {
            t.SetLocalScale(Vector3(0.85f));
            engine::TransformTweens::Scale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetTarget(&t);
        } else {
            engine::TransformTweens::Scale(t, 0.0f, 0.15f).SetEase(engine::Ease::InQuart).SetTarget(&t);
        }
    }
}

void UIWeeklyEventRollingView::Hide(bool with_animation) {
    // Cleared at once, so IsOpen is already false while the icon is still shrinking.
    open = false;
    engine::Image* icon = dice.Get();
    if (!with_animation || !icon) {
        GetGameObject().SetActive(false);
        return;
    }
    engine::Transform& t = icon->GetTransform();
    engine::Tweens::Kill(&t);
    engine::TransformTweens::Scale(t, 0.0f, 0.35f)
        .SetEase(engine::Ease::InBack)
        .SetTarget(&t)
        .OnComplete([this] { GetGameObject().SetActive(false); });
}

void UIWeeklyEventRollingView::SpawnDiceLostText(engine::Transform& from) {
    engine::CanvasGroup* label = diceLostLabel.Get();
    if (!label) return;
    engine::Transform& t = label->GetTransform();
    t.SetPosition(from.Position());
    label->GetGameObject().SetActive(true);
    label->alpha = 0;
    // One label serves every call, so a text still floating is stopped before its height is read
    // and animated again.
    engine::Tweens::Kill(label);
    const float y = t.LocalPosition().y;
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::UITweens::Fade(*label, 1.0f, 0.2f));
    seq.Join(engine::Tweens::To([&t] { return t.LocalPosition().y; },
                                [&t](float v) {
                                    Vector3 p = t.LocalPosition();
                                    p.y = v;
                                    t.SetLocalPosition(p);
                                },
                                y + 100, 0.8f)
                 .SetDelay(0.1f)
                 .SetEase(engine::Ease::OutQuad));
    // Appended, not joined: the text fades out only after both the fade-in and the rise have
    // ended.
    seq.Append(engine::UITweens::Fade(*label, 0.0f, 0.15f));
    seq.AppendCallback([label] { label->GetGameObject().SetActive(false); });
    seq.SetTarget(label);
}

void UIWeeklyEventRollingView::OnDestroy() {
    if (engine::Image* icon = dice.Get()) engine::Tweens::Kill(&icon->GetTransform());
    if (engine::CanvasGroup* label = diceLostLabel.Get()) engine::Tweens::Kill(label);
}

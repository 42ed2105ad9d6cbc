/*
 * Shows one kind of winter gift as a counter with a fill bar. On enable it starts from the count
 * without the newly added gifts; if there are new ones, Receive optionally flies boxes into the
 * counter and schedules the count-up to the new total. OnFinishFlying turns on the claim state
 * when the requirement is met, and OnRewarded hides a finished counter after the reward panel
 * closes. The tweens carry this object as their target, so disabling the counter ends them
 * together.
 */
#include "meta/winter/UIPresent.h"

#include <cmath>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITweens.h"
#include "foundation/GameResources.h"
#include "foundation/Sounds.h"
#include "foundation/VorlixKit.h"
#include "screens/UIController.h"
#include "meta/winter/UIChristmasUnlockPromo.h"
#include "meta/winter/WinterEvent.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

std::string Counter(int count, int required) { return std::to_string(count) + " / " + std::to_string(required); }

}  // namespace

void UIPresent::OnEnable() {
    SetActive(collect, false);
    SetActive(claim, false);
    SetActive(beams, false);
    engine::Ref<UIPresent> self(this);
    // The callback keeps a Ref, so a counter that has been destroyed is skipped instead of being
    // called.
    rewarded_ = UIChristmasUnlockPromo::onChristmasRewardsReceived.Subscribe([self] {
        if (UIPresent* p = self.Get()) p->OnRewarded();
    });
    ChristmasEvent* record = WinterEvent::Record();
    // A counter whose index has no entry in the record switches itself off; OnDisable then drops
    // the subscription made just above.
    if (!record || presentIndex >= int(record->collected_gifts.size())) {
        GetGameObject().SetActive(false);
        return;
    }
    CheckGifts();
}

void UIPresent::OnDisable() {
    rewarded_ = {};
    // Ends whatever is still pending with this target, including the delayed count-up, so nothing
    // keeps writing to a disabled counter.
    engine::Tweens::Kill(this);
}

void UIPresent::Show(float count, int required) {
    // Rounded down, so a tween value of 6.9 still reads 6 and a number appears only once it is
    // fully reached.
    shown_ = int(std::floor(count));
    if (engine::Text* t = value.Get()) t->SetText(Counter(shown_, required));
}

void UIPresent::CheckGifts() {
    ChristmasEvent* record = WinterEvent::Record();
    if (!record) return;
    // The mask keeps the index at 0 or 1, within the two kinds of gift.
    const int added = WinterEvent::NewGifts()[std::size_t(presentIndex & 1)];
    const int total = WinterEvent::Collected(*record, presentIndex);
    const int req = WinterEvent::Requirement(presentIndex);
    // With 12 collected, 3 of them new, and 20 required, the bar starts at 9 / 20 = 0.45 and the
    // text at "9 / 20". The casts keep the division from truncating to zero.
    if (engine::Image* f = fill.Get()) f->fillAmount = float(total - added) / float(req);
    Show(float(total - added), req);
    engine::Log::Info("UIPresent ", presentIndex, ": ", total - added, " / ", req, ", ", added, " new");
    // New gifts are played in first; with none, a counter that is complete but not yet rewarded
    // goes straight to its claim state.
    if (added > 0) Receive();
    else if (WinterEvent::IsComplete(*record, presentIndex) && !WinterEvent::IsRewardReceived(presentIndex))
        OnFinishFlying();
}

void UIPresent::Receive() {
    ChristmasEvent* record = WinterEvent::Record();
    if (!record) return;
    const int added = WinterEvent::NewGifts()[std::size_t(presentIndex & 1)];
    const int total = WinterEvent::Collected(*record, presentIndex);
    const int req = WinterEvent::Requirement(presentIndex);
    engine::Ref<UIPresent> self(this);
    const bool boxes = VorlixKit::gameConfig().christmas_event_flying_boxes_on_start_enabled == 1;
    engine::Transform* parent = GetTransform().Parent();
    auto* parentRect = dynamic_cast<engine::RectTransform*>(parent);
    // If any of these is absent no boxes are made, and the count-up below still runs.
    if (boxes && prefabUI && parentRect && flyRef.Get()) {
        // The boxes rise from where the hero stands on screen.
        engine::Vector2 spawn = engine::Vector2(GetTransform().LocalPosition()) - engine::Vector2(0, 500);
        engine::GameObject* hero = engine::GameObject::FindWithTag("Player");
        engine::Camera* main = engine::Camera::Main();
        engine::Image* image = fill.Get();
        engine::Canvas* canvas = image ? image->GetCanvas() : nullptr;
        if (hero && main && canvas) {
            const engine::Vector3 screen = main->WorldToScreenPoint(hero->GetTransform().Position());
            engine::Vector2 local;
            // The point 500 units below the counter remains the start if the hero, camera or
            // canvas is missing or the conversion fails.
            if (parentRect->ScreenPointToLocalPoint({screen.x, screen.y}, canvas->EventCamera(), local)) spawn = local;
        }
        const engine::Vector3 target = flyRef->Position();
        const int uiLayer = engine::Layers::NameToLayer("UI");
        engine::Sequence flight = engine::Tweens::NewSequence();
        for (int i = 0; i < added; ++i) {
            engine::GameObject* box = engine::Instantiate(prefabUI.get(), parent);
            if (!box) break;
            if (uiLayer >= 0) box->SetLayer(uiLayer);
            engine::Transform& t = box->GetTransform();
            t.SetLocalPosition({spawn.x + engine::Random::Range(-10.0f, 10.0f), spawn.y + engine::Random::Range(0.0f, 40.0f), 0});
            // The template's own scale is kept before zeroing, as the box grows back to it during
            // the flight.
            const engine::Vector3 scale = t.LocalScale();
            t.SetLocalScale(engine::Vector3(0));
            // The collect effect replays at each box's arrival.
            engine::Ref<engine::GameObject> boxRef(box), flashRef(collect);
            // Boxes start 0.25 s apart. Box 0 grows from 0 to 0.35 s and moves from 0.1 to 1.1 s;
            // box 1 moves from 0.35 to 1.35 s.
            flight.Insert(float(i) * 0.25f, engine::TransformTweens::Scale(t, scale, 0.35f));
            flight.Insert(float(i) * 0.25f + 0.1f,
                          engine::TransformTweens::Move(t, {target.x, target.y, t.Position().z}, 1).SetEase(engine::Ease::InExpo));
            // Appended at the current end of the sequence, which is this box's arrival: 1.1 s for
            // box 0 and 1.35 s for box 1. Each pulse lasts 0.1 s, so it is over before the next
            // box lands.
            flight.Append(engine::TransformTweens::Scale(GetTransform(), 1.1f, 0.1f)
                              .OnStart([flashRef] {
                                  // Switched off first, so that switching it on at the end of the
                                  // pulse is a fresh enable.
                                  if (engine::GameObject* f = flashRef.Get()) f->SetActive(false);
                              })
                              .OnComplete([self, boxRef, flashRef] {
                                  UIPresent* p = self.Get();
                                  if (!p) return;
                                  // Undoes the pulse to 1.1; the counter's resting scale is taken
                                  // to be 1.
                                  p->GetTransform().SetLocalScale(engine::Vector3(1));
                                  if (engine::GameObject* f = flashRef.Get()) f->SetActive(true);
                                  if (p->collectsSfx) p->collectsSfx->Play();
                                  if (engine::GameObject* b = boxRef.Get()) engine::Destroy(b);
                              }));
        }
        flight.OnComplete([self] {
            if (UIPresent* p = self.Get()) p->OnFinishFlying();
        });
        flight.SetUnscaled().SetTarget(this);
    }
    const float delay = boxes ? kCountDelay : kCountDelayNoBoxes;
    // The numbers are captured by value: the handler clears the added counts right after enabling
    // the counters, long before this call runs.
    engine::Tweens::DelayedCall(delay, [self, total, added, req] {
        if (UIPresent* p = self.Get()) p->CountUp(total - added, total, req);
    }, true).SetTarget(this);
}

void UIPresent::CountUp(int from, int to, int required) {
    // Longer for more gifts: 3 new ones take 0.65 s, 10 take 1 s.
    const float time = float(to - from) * 0.05f + 0.5f;
    engine::Ref<UIPresent> self(this);
    engine::Tweens::FromTo([self, required](float v) {
        if (UIPresent* p = self.Get()) p->Show(v, required);
    }, float(from), float(to), time).SetUnscaled().SetTarget(this).OnComplete([self, to, required] {
        // Writes the exact total at the end, since a last tween value slightly under 12 would be
        // rounded down to 11.
        if (UIPresent* p = self.Get()) p->Show(float(to), required);
    });
    // Uses the same duration as the digits, so the bar and the number arrive together.
    if (engine::Image* f = fill.Get())
        engine::UITweens::Fill(*f, float(to) / float(required), time).SetUnscaled().SetTarget(this);
}

void UIPresent::OnFinishFlying() {
    ChristmasEvent* record = WinterEvent::Record();
    // Decided from the record at this moment; an unmet requirement leaves the claim button and
    // beams off and plays no sound.
    const bool met = record && WinterEvent::IsComplete(*record, presentIndex);
    SetActive(claim, met);
    SetActive(beams, met);
    if (!met) return;
    if (engine::CanvasGroup* group = canvasGroup.Get()) engine::UITweens::Fade(*group, 0, 0.1f).SetUnscaled().SetTarget(this);
    GameResources* resources = GameResources::Instance();
    if (resources && resources->sounds && resources->sounds->becomesClaimable) resources->sounds->becomesClaimable->Play();
}

void UIPresent::OnRewarded() {
    // A counter that is already off must stay off, because the line below could switch it on
    // again.
    if (!IsActiveAndEnabled()) return;
    ChristmasEvent* record = WinterEvent::Record();
    GetGameObject().SetActive(!(record && WinterEvent::IsComplete(*record, presentIndex)));
}

void UIPresent::OnClick() {
    UIController* ui = UIController::Instance();
    ChristmasEvent* record = WinterEvent::Record();
    if (!ui || !record) return;
    // A finished gift whose prize is still due opens the reward panel; an unfinished or already
    // rewarded one opens the event panel.
    if (WinterEvent::IsComplete(*record, presentIndex) && !WinterEvent::IsRewardReceived(presentIndex))
        ui->Show(UI::ChristmasUnlockPromo);
    else
        ui->Show(UI::ChristmasEvent);
}

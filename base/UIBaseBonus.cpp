/*
 * Shows a base room's bonus: one view with its value, a reached or not-reached look, a not-seen
 * mark and a bubble that opens on the button. Setup picks and fills the view for the room's bonus
 * type, then calls UpdateData, which works out the rest from the room's completeness and a stored
 * seen flag. Opening the bubble sets that flag once the room is complete, which retires the mark
 * and stops the button's effect. The button, Show, Hide and the touch handler share `visible`, so
 * it flips when a change is asked for, not when its tween ends.
 */
#include "base/UIBaseBonus.h"

#include <algorithm>
#include <cctype>

#include "base/Room.h"
#include "base/UIBase.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/data/KeyValueStore.h"
#include "engine/input/Input.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/SoundEffect.h"
#include "foundation/Sounds.h"
#include "foundation/VorlixKitLocalizedUIText.h"

namespace {

// Replaces the first "{0}" only, so "{0}% CHANCE" with 10 gives "10% CHANCE"; a pattern without it
// comes back unchanged.
std::string Fill(std::string pattern, std::string_view value) {
    if (const std::size_t at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

}  // namespace

// The result is a stored key: changing the type's name or the suffix would make bonuses already
// seen count as new. The unsigned char parameter matters because std::tolower is undefined for
// negative values.
std::string UIBaseBonus::SeenKey(Base::RoomType type) {
    std::string name = Base::RoomTypeName(type);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name + "_BONUS_SEEN";
}

// The sign marks time taken off: 1500 minutes reads "-1D 1H".
std::string UIBaseBonus::GetTimeSpanString(int minutes) { return "-" + UIBase::TimeSpanText(minutes); }

void UIBaseBonus::Start() {
    RestoreBubbleAtFullScale();
    fingerDown_ = engine::Input::OnFingerDown.Subscribe([this](const engine::Finger& f) { HideOnTouch(f); });
}

// The finger callback captures `this` and the mark's tween holds a raw pointer, so both are
// dropped here.
void UIBaseBonus::OnDestroy() {
    fingerDown_ = {};
    if (PopoverBubble* b = bubble.Get()) engine::Tweens::Kill(&b->GetTransform());
    if (bonusNotSeen) engine::Tweens::Kill(&bonusNotSeen->GetTransform());
}

// The bubble places itself at its full size, then takes back the scale it had.
void UIBaseBonus::RestoreBubbleAtFullScale() {
    PopoverBubble* b = bubble.Get();
    if (!b) return;
    engine::Transform& t = b->GetTransform();
    const engine::Vector3 scale = t.LocalScale();
    t.SetLocalScale({1, 1, 1});
    b->Reposition(true);
    t.SetLocalScale(scale);
}

void UIBaseBonus::Setup(Room* r) {
    room = r;
    const Base* base = Base::Instance();
    data = base && r ? base->GetBonusForRoom(r) : Base::RoomBonusData{};
    struct View {
        RoomBonusType type;
        engine::Ref<engine::GameObject>* view;
        engine::Ref<engine::Text>* text;
    };
    // Each row points at the member references, which may be unset and are tested before use. A
    // bonus type without a row shows no view; a null text means the view has no value to fill.
    const View views[] = {
        {RoomBonusType::CASH_FROM_BOSSES, &viewBonusCash, &bonusCashValue},
        {RoomBonusType::HAMERS_IN_KIOSKS, &viewBonusHammersKiosks, &bonusHammersKiosksValue},
        {RoomBonusType::DICE_FROM_SECRET_MISSIONS, &viewBonusDice, &bonusDiceValue},
        {RoomBonusType::GEMS_IN_KIOSKS, &viewBonusGemsKiosks, &bonusGemsKiosksValue},
        {RoomBonusType::MISSION_REWARD_MULTIPLIER, &viewBonusMissionRewardMultiplier, &bonusMissionRewardMultiplierValue},
        {RoomBonusType::CHANCE_TO_GET_HAMMERS_BACK, &hammersRefund, &hammersRefundChanceText},
        {RoomBonusType::MINUS_HOUR_FOR_ALL_TIMER, &shorterTimersReward, &timer},
        {RoomBonusType::CHANCE_FOR_DOUBLE_DAMAGE, &doubleDamageReward, &doubleDamageChance},
        {RoomBonusType::SECRET_MISSION_PUZZLE_REWARD, &viewBonusMissionRewardPuzzle, &bonusMissionRewardPuzzleValue},
        {RoomBonusType::UNLOCK_NEW_WORLD, &newWorldReward, nullptr},
    };
    // All views go off first, so a second Setup for another room leaves no earlier bonus showing.
    for (const View& v : views)
        if (*v.view) (*v.view)->SetActive(false);
    const std::string amount = std::to_string(data.amount);
    for (const View& v : views) {
        if (v.type != data.type) continue;
        if (*v.view) (*v.view)->SetActive(true);
        // Leaves the loop, not the method, so UpdateData still runs.
        if (!v.text || !*v.text) break;
        std::string line;
        // An amount of 5 reads "x5", "5%" or, by default, "+5".
        switch (data.type) {
            case RoomBonusType::MISSION_REWARD_MULTIPLIER: line = "x" + amount; break;
            case RoomBonusType::CHANCE_TO_GET_HAMMERS_BACK:
                line = Fill(VorlixKitLocalizedUIText::SafeGetText("p_chance_to_get_hammers_back",
                                                                  "{0}% CHANCE TO GET HAMMERS BACK"),
                            amount);
                break;
            case RoomBonusType::MINUS_HOUR_FOR_ALL_TIMER: line = GetTimeSpanString(data.amount); break;
            case RoomBonusType::CHANCE_FOR_DOUBLE_DAMAGE: line = amount + "%"; break;
            default: line = "+" + amount; break;
        }
        (*v.text)->SetText(line);
        break;
    }
    UpdateData(r);
}

void UIBaseBonus::UpdateData(Room* r) {
    room = r;
    // A null room counts as not complete.
    const bool complete = r && r->IsComplete();
    if (bonusReached) bonusReached->SetActive(complete);
    if (bonusNotReached) bonusNotReached->SetActive(!complete);
    const bool seen = WasBonusSeen();
    if (engine::GameObject* mark = bonusNotSeen.Get()) {
        // A shrink started by SetBonusSeen may still be running, and its completion would switch
        // the mark off again. The scale is reset below because that shrink ends at 0.
        engine::Tweens::Kill(&mark->GetTransform());
        mark->SetActive(!seen);
        mark->GetTransform().SetLocalScale({1, 1, 1});
    }
    if (YoYoButton* yoyo = yoyoEffect.Get()) {
        // The effect needs a complete room, while the mark shows for an unseen bonus even before
        // that.
        if (complete && !seen)
            yoyo->Play();
        else
            yoyo->Stop();
    }
}

// The flag is kept per room type, so rooms of one type share it. No room reads as not seen.
bool UIBaseBonus::WasBonusSeen() const {
    const Room* r = room.Get();
    return r && engine::Engine::Store().GetInt(SeenKey(r->type)) == 1;
}

void UIBaseBonus::SetBonusSeen() {
    const Room* r = room.Get();
    // Opening the bubble of an unfinished room doesn't use up the mark; it stays for when the room
    // is complete.
    if (!r || !r->IsComplete()) return;
    engine::Engine::Store().SetInt(SeenKey(r->type), 1);
    if (engine::GameObject* mark = bonusNotSeen.Get()) {
        engine::Tweens::Kill(&mark->GetTransform());
        engine::TransformTweens::Scale(mark->GetTransform(), 0.0f, 0.25f).SetEase(engine::Ease::InBack).OnComplete([mark] {
            mark->SetActive(false);
        });
    }
    if (YoYoButton* yoyo = yoyoEffect.Get()) yoyo->Stop();
}

void UIBaseBonus::Show(bool with_animation) {
    visible = true;
    if (PopoverBubble* b = bubble.Get()) {
        engine::Transform& t = b->GetTransform();
        engine::Tweens::Kill(&t);
        // The pivot goes to a vertical edge, so the bubble scales from that edge and not its
        // middle. It is set before the repositioning, which then works with the new pivot.
        if (engine::RectTransform* rt = engine::RectTransform::Of(&t))
            rt->SetPivot({rt->Pivot().x, b->currentFaceBot ? 1.0f : 0.0f});
        // This puts back the scale the bubble had, 0 after a finished Hide, so the tween below has
        // something to grow from.
        RestoreBubbleAtFullScale();
        if (with_animation)
            engine::TransformTweens::Scale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
        else
            t.SetLocalScale({1, 1, 1});
    }
    SetBonusSeen();
}

void UIBaseBonus::Hide(bool with_animation) {
    visible = false;
    PopoverBubble* b = bubble.Get();
    if (!b) return;
    engine::Transform& t = b->GetTransform();
    // Stops a growing tween from Show, which would otherwise work against the shrink.
    engine::Tweens::Kill(&t);
    if (with_animation)
        engine::TransformTweens::Scale(t, 0.0f, 0.175f).SetEase(engine::Ease::OutQuad);
    else
        t.SetLocalScale({0, 0, 0});
}

void UIBaseBonus::OnOpenButton() {
    AnalyticsLogger::LogClick("base", "room_bonus_toggle");
    if (!visible) {
        Show(true);
        PlayCatalogueSound(&Sounds::baseInfoIn);
    } else {
        Hide(true);
        PlayCatalogueSound(&Sounds::baseInfoOut);
    }
}

void UIBaseBonus::HideOnTouch(const engine::Finger& finger) {
    if (!visible) return;
    // A touch off the UI closes the bubble at once. One on the UI closes it too, unless it falls
    // inside a listed rectangle. If the open button lay outside them, the touch would hide the
    // bubble and the following click would reopen it.
    if (engine::EventSystem::IsPointerOverUI(finger.screenPosition)) {
        const engine::Camera* camera = engine::RectTransform::UICamera();
        for (const engine::Ref<engine::RectTransform>& r : rectsToCheck)
            if (r && r->ContainsScreenPoint(finger.screenPosition, camera)) return;
    }
    Hide(true);
}

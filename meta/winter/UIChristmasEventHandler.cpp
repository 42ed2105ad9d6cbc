/*
 * Decides whether the home menu shows a running winter event. Each enabled handler listens to the
 * static OnEventCheck; CheckForEvent activates at most once per handler, switching on the gift
 * counters, clearing the newly added counts and then announcing the start. Every check ends in
 * UpdateLogo, which derives the menu's look from the record and the freshness of server time.
 */
#include "meta/winter/UIChristmasEventHandler.h"

#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "foundation/VorlixKitServerTime.h"
#include "meta/winter/UIPresent.h"
#include "meta/winter/WinterEvent.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void UIChristmasEventHandler::Start() {
    // Cleared first, since a check may already have filled the list and the counters would
    // otherwise be in it twice.
    _presents.clear();
    for (UIPresent* present : GetGameObject().GetComponentsInChildren<UIPresent>(true)) _presents.emplace_back(present);
    UpdateLogo();
}

void UIChristmasEventHandler::OnEnable() {
    engine::Ref<UIChristmasEventHandler> self(this);
    check_ = OnEventCheck.Subscribe([self] {
        if (UIChristmasEventHandler* h = self.Get()) h->CheckForEvent();
    });
}

// Replacing the handle with an empty one ends the subscription, so a disabled handler no longer
// reacts to checks.
void UIChristmasEventHandler::OnDisable() { check_ = {}; }

void UIChristmasEventHandler::CheckForEvent() {
    ChristmasEvent* record = WinterEvent::Record();
    // The activation needs fresh server time, and it waits while the promo holds it; the promo
    // raises the check again when it hides.
    if (record && VorlixKitServerTime::IsTimeFresh() && VorlixKit::gameConfig().christmas_event_enabled == 1 &&
        !_wasActivated && !holdingForUpdate) {
        WinterEvent::EnsureCounts(*record);
        const std::int64_t now = VorlixKitServerTime::GetLiveServerTime();
        if (WinterEvent::IsEventActive(*record, now) && !WinterEvent::IsCompleted()) {
            record->showUI = true;
            // Start fills the same list; filling it here when empty keeps the check from depending
            // on Start having run.
            if (_presents.empty())
                for (UIPresent* present : GetGameObject().GetComponentsInChildren<UIPresent>(true))
                    _presents.emplace_back(present);
            // A counter shown here reads the newly-added counts as it becomes enabled, before they clear.
            for (const engine::Ref<UIPresent>& ref : _presents)
                if (UIPresent* present = ref.Get())
                    present->GetGameObject().SetActive(!WinterEvent::IsRewardReceived(present->presentIndex));
            WinterEvent::ClearAdded();
            // Set before the event goes out, so a check raised by a listener cannot activate the
            // handler a second time.
            _wasActivated = true;
            ChristmasEvent::onEventStarted.Invoke();
        } else if (!WinterEvent::CanActivateEvent(*record, true, now)) {
            record->showUI = false;
        }
    }
    UpdateLogo();
}

void UIChristmasEventHandler::UpdateLogo() {
    ChristmasEvent* record = WinterEvent::Record();
    const bool available = record && WinterEvent::IsEventAvailable(*record);
    const bool completed = WinterEvent::IsCompleted();
    // The badge replaces the icon while an unfinished event waits for server time. Once completed,
    // the event shows its icon whether or not the time is fresh.
    const bool badge = available && !VorlixKitServerTime::IsTimeFresh() && !completed;
    SetActive(oldLogo, !available);
    SetActive(newLogo, available);
    SetActive(offline, badge);
    SetActive(icon, available && !badge);
    if (engine::Text* text = eventText.Get())
        text->SetText(completed ? VorlixKitLocalizedUIText::SafeGetText("event_completed", "EVENT_COMPLETED!")
                                : VorlixKitLocalizedUIText::SafeGetText("christmas_event", "CHRISTMAS EVENT"));
}

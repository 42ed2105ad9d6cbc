/*
 * Offers the winter event and starts its run. CanShow works on remote config, level and a stored
 * skip marker; Show starts the event if it is not active yet and holds back the menu's handler
 * meanwhile. Hide releases that hold and raises the check, so the counters appear after the panel
 * has closed.
 */
#include "meta/winter/UIChristmasPromo.h"

#include <algorithm>
#include <string>

#include "foundation/AudioManager.h"
#include "foundation/GameResources.h"
#include "foundation/Sounds.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "foundation/VorlixKitServerTime.h"
#include "meta/winter/UIChristmasEventHandler.h"
#include "meta/winter/WinterEvent.h"
#include "screens/UIController.h"

bool UIChristmasPromo::CanShow() {
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    if (remote.christmas_event_level == 0 || !WinterEvent::CanActivateEvent() || remote.christmas_event_enabled != 1)
        return false;
    // The query changes stored state: a skip leaves 1, which becomes -1 here, and -1 lets the next
    // line pass at any level. With a configured level of 10 and no skip, GetLevel must be at least
    // 9.
    if (Var::GetInt(Var::promo_christmas_delay) == 1) Var::SetInt(Var::promo_christmas_delay, -1);
    return Var::GetLevel() + 1 >= remote.christmas_event_level || Var::GetInt(Var::promo_christmas_delay) == -1;
}

void UIChristmasPromo::Open() {
    if (UIController* ui = UIController::Instance()) ui->Show(type);
}

void UIChristmasPromo::OnSkip() { Var::SetInt(Var::promo_christmas_delay, 1); }

void UIChristmasPromo::Show() {
    UIPanel::Show();
    GameResources* resources = GameResources::Instance();
    if (resources && resources->sounds && resources->sounds->christmasPopup) resources->sounds->christmasPopup->Play();
    // The music is muffled before the early exits below; each of them goes through Hide, which
    // unmuffles it.
    Veltro::AudioManager::MuffleMusic(300, 100, -3.5f);
    ChristmasEvent* record = WinterEvent::Record();
    if (!record || !VorlixKitServerTime::IsTimeFresh()) {
        Hide();
        return;
    }
    const std::int64_t now = VorlixKitServerTime::GetLiveServerTime();
    if (!WinterEvent::IsEventActive(*record, now)) {
        if (!WinterEvent::CanActivateEvent(*record, true, now)) {
            Hide();
            return;
        }
        // Raised before the event starts, so a check during the panel's time on screen does not
        // activate the counters behind it.
        UIChristmasEventHandler::holdingForUpdate = true;
        WinterEvent::StartEvent(*record, now);
    }
    DrawText();
}

void UIChristmasPromo::DrawText() {
    engine::Text* text = daysLeft.Get();
    ChristmasEvent* record = WinterEvent::Record();
    if (!text || !record) return;
    const std::int64_t left = WinterEvent::TimeLeft(*record, VorlixKitServerTime::GetLiveServerTime());
    // Whole days, rounded down but at least 1: two and a half days left shows 2, and anything
    // under a day, even zero or less, shows 1.
    const int days = int(std::max<std::int64_t>(1, left / WinterEvent::kDay));
    std::string pattern = VorlixKitLocalizedUIText::SafeGetText("christmas_event_days_left", "{0} days left");
    // A translation without the placeholder is shown as it stands, without a number.
    if (const std::size_t at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, std::to_string(days));
    text->SetText(pattern);
}

void UIChristmasPromo::Hide() {
    UIPanel::Hide();
    Veltro::AudioManager::UnMuffleMusic();
    if (UIChristmasEventHandler::holdingForUpdate) {
        // The flag has to drop before the check is raised, because CheckForEvent does nothing new
        // while it is set. Closing without having started a run raises no check.
        UIChristmasEventHandler::holdingForUpdate = false;
        UIChristmasEventHandler::OnEventCheck.Invoke();
    }
}

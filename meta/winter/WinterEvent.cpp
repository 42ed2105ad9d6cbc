/*
 * Decides from the stored record, the remote configuration and the server time whether a run may
 * start, whether it is running and which prizes are earned. CanActivateEvent tests the conditions
 * and StartEvent then stamps the record; StartEvent does not repeat the test, so callers ask
 * first. CollectGift adds to the saved counts, which are compared with the requirements, and to a
 * tally kept in memory until ClearAdded. Most functions work on the record they are given; only
 * the tally and the cached requirements are static.
 */
#include "meta/winter/WinterEvent.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/GameResources.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitServerTime.h"
#include "foundation/records/Unlocks.h"
#include "meta/shops/ShopLists.h"

namespace {

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }

// Month and day as one number that sorts in calendar order: December 5 becomes 1205, January 15
// becomes 115.
int Key(WinterEvent::MonthDay d) { return d.month * 100 + d.day; }

// The whole piece must be a number. from_chars stops at the first character it cannot read, so
// "5a" fails on the end test, and an empty piece fails with an error.
bool ReadInt(std::string_view piece, int& out) {
    const char* end = piece.data() + piece.size();
    auto [at, error] = std::from_chars(piece.data(), end, out);
    return error == std::errc() && at == end;
}

Unlocks* Owned() {
    GameResources* resources = GameResources::Instance();
    return resources ? &resources->unlocks : nullptr;
}

}  // namespace

WinterEvent::Date WinterEvent::UtcDate(std::int64_t unixSeconds) {
    using namespace std::chrono;
    // Rounds down to the day, not towards zero, so a time before 1970 also gets its own day: -1 is
    // December 31, 1969.
    const year_month_day ymd{floor<days>(sys_seconds{seconds{unixSeconds}})};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

WinterEvent::MonthDay WinterEvent::ParseMonthDay(std::string_view text, MonthDay fallback) {
    const std::size_t dot = text.find('.');
    MonthDay out;
    // "12.5" and "12.05" both read as December 5, while "1.15.2" fails because its day piece is
    // "15.2". The day is checked against 31 whatever the month.
    if (dot == std::string_view::npos || !ReadInt(text.substr(0, dot), out.month) ||
        !ReadInt(text.substr(dot + 1), out.day) || out.month < 1 || out.month > 12 || out.day < 1 || out.day > 31) {
        engine::Log::Error("Winter event: the date \"", std::string(text), "\" is not month.day; using ",
                           fallback.month, ".", fallback.day);
        return fallback;
    }
    return out;
}

bool WinterEvent::InWindow(MonthDay date, MonthDay start, MonthDay end) {
    const int d = Key(date), s = Key(start), e = Key(end);
    // Both ends count. From 12.5 to 1.15 the keys are 1205 and 115, so the second form applies:
    // 1220 passes as at least 1205, 110 passes as at most 115, and 601 passes neither.
    return s <= e ? (s <= d && d <= e) : (d >= s || d <= e);
}

bool WinterEvent::InEndPart(MonthDay date, MonthDay start, MonthDay end) {
    return Key(start) > Key(end) && Key(date) <= Key(end);
}

ChristmasEvent* WinterEvent::Record() {
    GameResources* resources = GameResources::Instance();
    return resources ? &resources->christmas : nullptr;
}

const std::vector<int>& WinterEvent::GetRequirements() {
    // An empty list means not read yet. Later changes of the configuration stay unseen until
    // ResetStatics clears it.
    if (!requirements_.empty()) return requirements_;
    requirements_ = ShopLists::Read(Remote().christmas_event_requirements, "christmas_event_requirements", {100, 250});
    for (int& r : requirements_) r = std::max(r, 1);  // a requirement of 0 would divide the fill by zero
    return requirements_;
}

int WinterEvent::Requirement(int index) {
    const std::vector<int>& list = GetRequirements();
    const int count = int(list.size());
    // Wraps an index outside the list. The remainder keeps its sign in C++, so count is added
    // before the second one: with two entries, -1 gives 1 and 2 gives 0.
    return list[std::size_t(((index % count) + count) % count)];
}

int WinterEvent::Collected(const ChristmasEvent& e, int index) {
    return index >= 0 && index < int(e.collected_gifts.size()) ? e.collected_gifts[std::size_t(index)] : 0;
}

bool WinterEvent::IsComplete(const ChristmasEvent& e, int index) { return Collected(e, index) >= Requirement(index); }

// Does not wrap as IsComplete does: with a single requirement in the list, kind 1 is false here,
// while IsComplete compares it with the first requirement.
bool WinterEvent::CheckRequirementCompleted(const ChristmasEvent& e, int index) {
    const std::vector<int>& list = GetRequirements();
    return index >= 0 && index < int(list.size()) && Collected(e, index) >= list[std::size_t(index)];
}

// Asks the player's unlocks, not the event record. Before the catalogue exists the answer is no.
bool WinterEvent::IsRewardReceived(int index) {
    Unlocks* owned = Owned();
    if (!owned) return false;
    return index == 1 ? owned->IsUnlocked(WeaponType(kGunPrize)) : owned->IsUnlocked(Unlocks::Outfit(kOutfitPrize));
}

bool WinterEvent::IsCompleted() { return IsRewardReceived(1) && IsRewardReceived(0); }

std::int64_t WinterEvent::GetEventEndTime(std::int64_t start) {
    return start + std::int64_t(Remote().christmas_event_duration_days) * kDay;
}

bool WinterEvent::IsEventActive(const ChristmasEvent& e, std::int64_t now) {
    // A start of 0 means no run was ever stamped. The last second of the run still counts as
    // active.
    return e.start != 0 && e.start <= now && now <= GetEventEndTime(e.start);
}

// Negative once the run is over.
std::int64_t WinterEvent::TimeLeft(const ChristmasEvent& e, std::int64_t now) { return GetEventEndTime(e.start) - now; }

bool WinterEvent::CanActivateEvent(const ChristmasEvent& e, bool fresh, std::int64_t now) {
    if (IsCompleted() || !fresh) return false;
    if (IsEventActive(e, now)) return false;
    const Date date = UtcDate(now);
    if (e.last_start >= date.year) return false;
    // The keys and fallbacks must match those in StartEvent, or a day accepted here could fall
    // outside the window there and leave last_start unchanged.
    const MonthDay start = ParseMonthDay(Remote().christmas_event_start_date, {12, 5});
    const MonthDay end = ParseMonthDay(Remote().christmas_event_end_date, {1, 15});
    return InWindow({date.month, date.day}, start, end);
}

bool WinterEvent::CanActivateEvent() {
    const ChristmasEvent* e = Record();
    // Freshness is tested before the live time is read, so a stale clock never reaches the date
    // rules.
    if (!e || !VorlixKitServerTime::IsTimeFresh()) return false;
    return CanActivateEvent(*e, true, VorlixKitServerTime::GetLiveServerTime());
}

void WinterEvent::StartEvent(ChristmasEvent& e, std::int64_t timestamp) {
    e.start = timestamp;
    const Date date = UtcDate(timestamp);
    const MonthDay start = ParseMonthDay(Remote().christmas_event_start_date, {12, 5});
    const MonthDay end = ParseMonthDay(Remote().christmas_event_end_date, {1, 15});
    const MonthDay day{date.month, date.day};
    // A start in the January part is booked to the year the season began: January 10, 2025 stores
    // 2024, which leaves December 2025 open. Outside the window last_start keeps its value.
    if (InWindow(day, start, end)) e.last_start = InEndPart(day, start, end) ? date.year - 1 : date.year;
    e.showUI = true;
    EnsureCounts(e);
    e.Save();
    AnalyticsLogger::LogWinterEventStart();
}

bool WinterEvent::IsEventAvailable(const ChristmasEvent& e) {
    // Time plays no part here: showUI, set by StartEvent, keeps this true after the run ends
    // unless something clears it.
    return Remote().christmas_event_level != 0 && e.showUI && Remote().christmas_event_enabled == 1;
}

void WinterEvent::CollectGift(ChristmasEvent& e, int gift, int amount) {
    if (gift < 0 || gift > 1) {
        engine::Log::Error("Winter event: no gift kind ", gift, "; the gift is not counted");
        return;
    }
    // Must come before the indexing below, since a record may hold fewer than two counts.
    EnsureCounts(e);
    e.collected_gifts[std::size_t(gift)] += amount;
    newlyAdded_[std::size_t(gift)] += amount;
    engine::Log::Info("Winter event: ", amount, " gift(s) of kind ", gift, " collected, ",
                      e.collected_gifts[std::size_t(gift)], " in all");
    e.Save();
}

void WinterEvent::ClearAdded() { newlyAdded_ = {0, 0}; }

// Does not check that enough gifts were collected; that is up to the caller.
void WinterEvent::Unlock(ChristmasEvent& e, int reward) {
    if (Unlocks* owned = Owned()) {
        if (reward == 1) owned->UnlockGun(WeaponType(kGunPrize), true);
        else owned->UnlockOutfit(Unlocks::Outfit(kOutfitPrize), true);
    }
    e.Save();
}

void WinterEvent::EnsureCounts(ChristmasEvent& e) {
    // Only ever grows the list, so counts already there survive: [7] becomes [7, 0].
    if (e.collected_gifts.size() < 2) e.collected_gifts.resize(2, 0);
}

void WinterEvent::ResetStatics() {
    newlyAdded_ = {0, 0};
    requirements_.clear();
}

#pragma once
// The winter event's rules over its stored record (GameResources.christmas): the season window and
// the run on server time, the gift requirements, the gifts collected since the menu last counted
// them, and the prizes. Times are Unix seconds, dates UTC. Main thread only.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/records/ChristmasEvent.h"

class WinterEvent {
public:
    static constexpr int kOutfitPrize = 30006;  // gift kind 0
    static constexpr int kGunPrize = 2006;      // gift kind 1
    static constexpr std::int64_t kDay = 86'400;

    struct Date {
        int year = 1970, month = 1, day = 1;
    };
    struct MonthDay {
        int month = 0, day = 0;
    };
    static Date UtcDate(std::int64_t unixSeconds);
    // "month.day"; text that does not read so is logged and gives `fallback`.
    static MonthDay ParseMonthDay(std::string_view text, MonthDay fallback);
    // Whether the day lies in [start, end], one range of the calendar that may cross the year's end.
    static bool InWindow(MonthDay date, MonthDay start, MonthDay end);
    // Of a window that crosses the year's end, whether the day lies in its January part.
    static bool InEndPart(MonthDay date, MonthDay start, MonthDay end);

    // The catalogue's record; null before the catalogue starts.
    static ChristmasEvent* Record();

    // christmas_event_requirements read once, each at least 1; a bad list is logged and gives 100,250.
    static const std::vector<int>& GetRequirements();
    static int Requirement(int index);
    static int Collected(const ChristmasEvent& e, int index);
    static bool IsComplete(const ChristmasEvent& e, int index);
    static bool CheckRequirementCompleted(const ChristmasEvent& e, int index);
    static bool IsRewardReceived(int index);
    static bool IsCompleted();
    static std::int64_t GetEventEndTime(std::int64_t start);
    static bool IsEventActive(const ChristmasEvent& e, std::int64_t now);
    static std::int64_t TimeLeft(const ChristmasEvent& e, std::int64_t now);
    // The run may start at `now` (fresh: the server time can be trusted).
    static bool CanActivateEvent(const ChristmasEvent& e, bool fresh, std::int64_t now);
    static bool CanActivateEvent();  // on the record and the live server time
    static void StartEvent(ChristmasEvent& e, std::int64_t timestamp);
    static bool IsEventAvailable(const ChristmasEvent& e);

    // Gifts of `gift` kind arrived: counted for good and as newly added, then saved.
    static void CollectGift(ChristmasEvent& e, int gift, int amount);
    static void ClearAdded();
    static const std::array<int, 2>& NewGifts() { return newlyAdded_; }
    // Reward 1: the gun; any other: the outfit (saved), then the record is saved.
    static void Unlock(ChristmasEvent& e, int reward);
    // A record with fewer than two counts gets [0, 0]'s missing entries.
    static void EnsureCounts(ChristmasEvent& e);

    static void ResetStatics();

private:
    static inline std::array<int, 2> newlyAdded_{0, 0};
    static inline std::vector<int> requirements_;
};

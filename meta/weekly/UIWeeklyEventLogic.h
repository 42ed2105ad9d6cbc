#pragma once
// The rules of the weekly board game: the week clock from a fixed epoch on trusted server time, the
// event's status, the stored week record, the configuration from the remote keys, the generation
// of a week's lap rewards, board and dice sequence, and lap claiming.
//
// A component on the game controller's object, living with the game scene; the event screen, the
// home menu's event button and the secret-mission result find it by type. It ticks its clock once
// a second of game time, also during levels. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "combat/tokens/UIWeeklyEventReward.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldList.h"
#include "meta/weekly/WeeklyBoardData.h"

// The event screen as the rules see it: it is handed each lap reward just credited, to show it.
class IWeeklyEventScreen {
public:
    virtual ~IWeeklyEventScreen() = default;
    virtual void OnRewardClaim(const UIWeeklyEventReward::RewardData& reward) = 0;
};

class UIWeeklyEventLogic : public engine::Component {
public:
    enum class Status : std::int32_t { ACTIVE = 0, COOLDOWN = 1, NO_INTERNET = 2 };

    // The week record, stored as JSON text under KEY_WEEKLYEVENT_DATA.
    struct Data {
        std::int32_t rewardNumber = 0;  // position in visualRewardOrder of the week's grand prize
        std::int32_t weekNumber = -1;   // 1: the week starting at the epoch; -1: none set up yet
        std::int64_t weekStartTimestamp = 0;
        std::vector<UIWeeklyEventReward::RewardData> rewards;
        std::int32_t progress = 0;         // board steps this week
        std::int32_t claimedProgress = 0;  // laps up to which lap rewards were handed out
        std::vector<WeeklyMapData> currentMap;
        std::vector<std::int32_t> diceRolls;
        std::int32_t currentDiceRoll = 0;
        std::int32_t weeksPassed = 0;
        bool eventDone = false;
        ENGINE_FIELDS(rewardNumber, weekNumber, weekStartTimestamp, rewards, progress, claimedProgress, currentMap,
                      diceRolls, currentDiceRoll, weeksPassed, eventDone)
    };

    // One possible board: a kind per tile and the values dealt to the tiles of each kind.
    struct MapConstructionData {
        std::vector<WeeklyTile::RewardType> rewardsLayout;
        std::vector<std::int32_t> rewardValuesGems, rewardValuesCash, rewardValuesHammers, rewardValuesPuzzles;
    };

    // The lap-reward table.
    struct RewardData {
        std::vector<std::int32_t> hammerRewards, gemRewards, backupReward, visualRewardOrder, requirements;
    };

    struct Config {
        std::int32_t adCooldown = 1800, maxAdsForDice = 2, diceForAd = 1, diceForGems = 3, gemsRollPrice = 10;
        bool autoRoll = true;
        std::vector<MapConstructionData> mapsData;
        RewardData rewardData;
        std::vector<std::int32_t> diceRolls;
    };

    static constexpr std::int64_t WEEK_IN_SECONDS = 604800;
    static constexpr std::int64_t DAY_IN_SECONDS = 86400;
    static constexpr std::int64_t EPOCH = 1578297600;  // Monday 2020-01-06 08:00 UTC
    static constexpr std::string_view KEY_WEEKLYEVENT_DATA = "WEEKLYEVENT_DATA_STORE";

    Config config;
    Data data;
    Status status = Status::NO_INTERNET;
    IWeeklyEventScreen* parent = nullptr;  // the event screen, when the panel exists
    std::int64_t addedHours = 0;
    ENGINE_FIELDS(addedHours)

    float tickTimer = 0;
    float tickInterval = 1;
    // Unix seconds, recomputed by every clock tick with trusted time.
    std::int64_t currentTime = 0, startTime = 0, weekStartTime = 0, weekEndTime = 0;
    std::int64_t timeToWeekEnd = 0, timeToNextWeekStart = 0;  // seconds

    engine::Event<> OnTimerUpdated, OnDataUpdated, OnDataReset, OnStatusUpdated;

    void Awake() override { Setup(); }
    void Update() override { TickTimer(); }

    void Setup();
    void LoadConfigs();
    void UpdateTime();
    void TickTimer();
    // Trusted Unix seconds when fresh; otherwise NO_INTERNET and -1.
    virtual std::int64_t GetServerTime();
    void InitWeek(int wn, int rw, bool nextWeek);
    std::vector<UIWeeklyEventReward::RewardData> GetRewards();
    std::vector<WeeklyMapData> GetMap(int mapLength);
    void ProgressPath(int steps);
    // Credits and saves every lap reward with claimedProgress < requirement <= loopCount, handing
    // each to the event screen when there is one to show it.
    void ClaimProgress(int loopCount);
    int GetHighestCurrentRequirement() const;
    bool IsEventDone() const { return data.claimedProgress >= GetHighestCurrentRequirement(); }
    bool AreAllRewardsClaimed() const { return IsEventDone(); }
    bool IsEventCompletedClaimed() const { return data.eventDone; }
    void SetEventComplete();
    std::string GetTimeLeftThisWeek() const;
    // "{0} DAYS" from one whole day on, else [-]hh:mm:ss.
    static std::string GetTimeSpanString(std::int64_t seconds);
    void SaveData() const;
    void SkipWeek() { InitWeek(data.weekNumber, data.rewardNumber + 1, true); }

    // The shuffled dice sequence: every value once, no value three times in a row unless 1000
    // refusals forced it.
    static std::vector<std::int32_t> ShuffleDice(const std::vector<std::int32_t>& values);
    // The grand prize that prize number `number` names; false for no prize.
    static bool PrizeFor(int number, UIWeeklyEventReward::RewardData& prize);
    // Whether a lap reward pays a currency into the store, and pays it (gun and outfit: unlocked and
    // selected); ClaimProgress does this whether or not a screen shows it.
    static void CreditReward(const UIWeeklyEventReward::RewardData& reward);

    static void ResetStatics();
    // The scene's rules component (on the game controller's object), or null.
    static UIWeeklyEventLogic* Find();

protected:
    // Raises OnStatusUpdated when it changes.
    void SetStatus(Status s);

private:
    bool IsLockedPrize(int number) const;
    void LoadData();
};

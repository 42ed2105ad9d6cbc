#pragma once
// The missions: three per timed period (one Easy, one Medium, one Hard), each asking for an amount
// of one kind of deed, sometimes with guns of one category, and paying a currency when claimed.
// Progress is read from the per-period statistics (Stats::contract), which a new period clears.
// Once all three are claimed the period's secret mission can be played until it is won.
//
// A period starts only on trusted server time (IsOnline); while it runs, an offline clock falls
// back to the device clock corrected by the difference stored at its start. The record is stored
// under DATA_KEY and every change of missions is saved at once.
//
// A component on the game controller's object, living as long as the game scene. The home menu
// asks CheckContracts when it becomes ready; the missions screen calls OnPreShowUI, Claim and
// UpdateLastSeenAmount; the menu's mission bar reads the record. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldList.h"
#include "foundation/SerializableDictionary.h"
#include "foundation/records/ContractReward.h"
#include "foundation/records/WeaponTypes.h"
#include "level/patterns/Level.h"

class Contracts : public engine::Component {
public:
    enum class Type : std::int32_t {
        KillEnemies = 0,
        KillBosses = 1,
        ExplodeBarrels = 2,
        MakeHeadshots = 3,
        RescueHostages = 4,
        CompleteLevels = 5,
        UnlockNewWeapon = 6,
        UnlockNewOutfit = 7,
        OpenCaseInKiosk = 8,
        FireBullets = 9,
        HitBalloons = 10,
        EarnCash = 11,
    };
    enum class Difficulty : std::int32_t { Easy = 0, Medium = 1, Hard = 2 };
    using ContractRewardType = ::ContractRewardType;
    using ContractRewardData = ::ContractRewardData;

    // One mission, copied by value.
    struct Contract {
        static constexpr bool kValueRecord = true;
        Type type = Type::KillEnemies;
        Difficulty difficulty = Difficulty::Easy;
        WeaponCategory weaponCategory = WeaponCategory::Invalid;  // Invalid: with any gun
        bool claimed = false;    // the reward has been paid
        bool completed = false;  // the target was seen reached while the period ran
        std::int32_t amount = 0;          // the target
        std::int32_t lastSeenAmount = 0;  // what the missions screen last showed, at most amount
        ContractRewardData rewardData;
        ENGINE_FIELDS(type, difficulty, weaponCategory, claimed, completed, amount, lastSeenAmount, rewardData)

        // The type's member name ("KillEnemies"): the mission type sent with analytics events.
        std::string GetMissionName() const;
        std::string ToString() const;
    };

    // A mission type's row: the target per difficulty (below 1: not offered at it), from which
    // 1-based level it is offered, and its chance (percent) of being tied to a gun category from
    // weaponSpecificMinLevel on.
    struct TypeConfig {
        std::array<int, 3> requirements{};
        int minLevel = 0;
        int weaponSpecificChance = 0;
        int weaponSpecificMinLevel = 0;
        std::string ToString() const;
    };

    // A reward row: its currency, the 0-based stored level it is offered from, the amounts for
    // Easy, Medium, Hard (a shorter list repeats its last amount).
    struct ContractRewardConfig {
        ContractRewardType type = ContractRewardType::CASH;
        int availableFromLevel = 0;
        std::vector<int> rewardsForDifficulties;
        std::string ToString() const;
    };

    using TypeWeapDict = SerializableDictionary<Type, WeaponCategory>;

    // The stored record.
    struct Data {
        std::int64_t startTimestamp = 0;  // Unix seconds of trusted time; 0 before the first period
        std::int64_t duration = 0;        // seconds
        std::int64_t deviceToServerTimeDifference = 0;  // trusted minus device time at the period's start
        bool secretCompleted = false;  // the period's secret mission has been won
        bool secretUnlocked = false;   // the missions screen announced the secret mission (its own mark)
        std::vector<Contract> contracts;  // three once a period has started
        TypeWeapDict lastTypeCategory;    // the category each type was last tied to
        ENGINE_FIELDS(startTimestamp, duration, deviceToServerTimeDifference, secretCompleted, secretUnlocked,
                      contracts, lastTypeCategory)
    };

    // The mission tables, read from the remote configuration when the component is created.
    struct Config {
        std::map<Type, TypeConfig> types;
        std::vector<std::vector<Contract>> firstContracts;  // entry n: the fixed set of period n (0-based)
        std::vector<int> durations;                         // hours by period; the last repeats
        std::vector<ContractRewardConfig> rewards;
    };

    static constexpr std::string_view DATA_KEY = "CONTRACTS_DATA_KEY";
    // A new period's missions were generated and saved; a secret mission was won.
    static inline engine::Event<>& OnContractStarted = ContractEvents::OnContractStarted;
    static inline engine::Event<>& OnContractCompleted = ContractEvents::OnContractCompleted;

    Data data;
    Config config;
    // A debug request (the developer key of the missions screen): the next CheckContracts answers true.
    bool pending = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // True when the missions screen must open as the home menu becomes ready: not in the secret
    // mission and either (online, the level gate met and no period running) or missions to claim.
    // When false, the completion check runs first (its marks are bookkeeping, so the check is
    // asked of a const component).
    bool CheckContracts() const;
    // Before the missions screen builds its cards: re-checks completion, then starts a new period
    // when none is running (only online).
    void OnPreShowUI();

    // Seconds left in the period; negative once it ended (or before the first); 0 when the clock reads 0 or less.
    std::int64_t GetRemainingTime() const;
    // Trusted server time is available (VorlixKitServerTime::IsTimeFresh).
    virtual bool IsOnline() const;
    bool IsCurrentContractRunning() const;
    // The mission's progress from the per-period statistics, not capped at its target.
    int GetProgressAmount(const Contract& contract) const;
    bool IsContractAmountComplete(const Contract& contract) const;
    bool AreContractsToClaim() const;
    // Pays mission `contractIndex` once (a claimed one pays and sends nothing) and saves. Completion
    // is the caller's check. An index outside the missions does nothing.
    void Claim(int contractIndex);
    void UpdateLastSeenAmount(int contractIndex);
    int GetNumClaimedContracts() const;
    bool AreAllContractsClaimed() const;
    bool CanPlaySecretMission() const;
    // Shown level (stored + 1) at least the remote missions_level_requirement.
    bool LevelRequirementMet() const;
    bool IsInitialized() const { return !data.contracts.empty(); }
    // Trusted Unix seconds when online, else -1.
    virtual std::int64_t GetServerTime() const;
    // Whole Unix seconds of the device's UTC clock.
    virtual std::int64_t GetDeviceTime() const;
    std::int64_t GetOffsetDeviceTime() const { return GetDeviceTime() + data.deviceToServerTimeDifference; }
    // Ends the current period at once (debugging).
    void ResetTimer() { data.startTimestamp -= data.duration; }
    static int GetContractMissionNumber(int contractIndex);
    void Save() const;
    void Load();

    // Heard from the game controller's level-completed event.
    void OnLevelCompleted(Level::Type levelType);

    // ---- the steps of a period (public for the debug tools and tests) ----
    void LoadConfig();
    void SetupNewContractData();
    void GenerateContracts();
    Contract GenerateRandomContract(Difficulty difficulty, const std::vector<Contract>& lastContracts,
                                    const std::vector<Type>& currentTypes);
    ContractRewardData GetRandomRewardForDifficulty(Difficulty difficulty, const std::vector<ContractRewardType>& otherTypes,
                                                    int rewardIndex) const;
    ContractRewardData GetSafetyContract(Difficulty difficulty) const;
    std::int64_t GenerateContractDuration() const;
    void CheckContractsCompletion();

private:
    std::int64_t CurrentTime() const;
    void CheckContractsFailure() const;
    static void ClearContractsStats();

    engine::Subscription levelCompleted_;
};

constexpr std::string_view EnumName(Contracts::Type type) {
    switch (type) {
        case Contracts::Type::KillEnemies: return "KillEnemies";
        case Contracts::Type::KillBosses: return "KillBosses";
        case Contracts::Type::ExplodeBarrels: return "ExplodeBarrels";
        case Contracts::Type::MakeHeadshots: return "MakeHeadshots";
        case Contracts::Type::RescueHostages: return "RescueHostages";
        case Contracts::Type::CompleteLevels: return "CompleteLevels";
        case Contracts::Type::UnlockNewWeapon: return "UnlockNewWeapon";
        case Contracts::Type::UnlockNewOutfit: return "UnlockNewOutfit";
        case Contracts::Type::OpenCaseInKiosk: return "OpenCaseInKiosk";
        case Contracts::Type::FireBullets: return "FireBullets";
        case Contracts::Type::HitBalloons: return "HitBalloons";
        case Contracts::Type::EarnCash: return "EarnCash";
    }
    return "";
}

/*
 * Runs the mission periods from configuration to payout. Awake parses the tables before it reads
 * the stored record, because repairing a stored reward needs the cash rows. OnPreShowUI marks
 * reached missions and, when no period runs, goes through SetupNewContractData, which logs the old
 * period's failures, clears Stats::contract, stamps the clock and generates missions with rewards.
 * Progress is not kept in the record but recomputed from Stats::contract, so the two must be reset
 * together. Marking completion and logging progress need trusted time, while claiming also works
 * offline.
 */
#include "meta/missions/Contracts.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/GameResources.h"
#include "foundation/JsonWrap.h"
#include "foundation/Stats.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"
#include "foundation/VorlixKitServerTime.h"
#include "level/LevelEvents.h"
#include "level/world/WorldController.h"

namespace {

using Type = Contracts::Type;
using Difficulty = Contracts::Difficulty;
using Contract = Contracts::Contract;

// The count of one key of a statistics dictionary, 0 when absent.
template <class Dict, class Key> int CountOf(const Dict& dict, Key key) { return dict.GetOrDefault(key); }

// The sum over every key of a statistics dictionary.
template <class Dict> int SumOf(const Dict& dict) {
    int sum = 0;
    for (const auto& entry : dict) sum += entry.second;
    return sum;
}

// A category's counter when the mission names one, else the sum over all categories.
int ByCategory(const Stats::WeaponsDict& dict, WeaponCategory category) {
    return category == WeaponCategory::Invalid ? SumOf(dict) : CountOf(dict, category);
}

// Element `index` of a list, its last element when the list is shorter (callers pass a non-empty list).
int AtOrLast(const std::vector<int>& list, int index) {
    // With {100,250}, index 2 gives 250 and index -1 gives 100. An empty list would make the upper
    // bound -1, below the lower one, which std::clamp does not allow.
    return list[std::size_t(std::clamp(index, 0, int(list.size()) - 1))];
}

template <class T> std::string Join(const std::vector<T>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + std::to_string(list[i]);
    return text;
}

// GenerateContracts reads this before OnContractStarted is raised and uses it as a 0-based index;
// the log call that closes SetupNewContractData reads it after the event.
int PeriodNumber() { return Stats::lifetime.contractsStarted; }

}  // namespace

// ---- records ----

std::string Contract::GetMissionName() const { return std::string(EnumName(type)); }

std::string Contract::ToString() const {
    std::ostringstream s;
    s << "[" << GetMissionName() << " : Amount: " << amount << ", Weapon Category:" << int(weaponCategory)
      << ", Difficulty: " << int(difficulty) << ", claimed: " << (claimed ? "True" : "False") << "]";
    return s.str();
}

std::string Contracts::ContractRewardConfig::ToString() const {
    std::ostringstream s;
    s << "[REWARD (type=" << int(type) << "), availableFromLevel = " << availableFromLevel << ", rewards=["
      << Join(rewardsForDifficulties) << "]) ]";
    return s.str();
}

std::string Contracts::TypeConfig::ToString() const {
    std::ostringstream s;
    s << "[(" << requirements[0] << "," << requirements[1] << "," << requirements[2] << ") Min level: " << minLevel
      << ", Weapon specific chance: " << weaponSpecificChance << ", Weapon-specific min level: " << weaponSpecificMinLevel
      << "]";
    return s.str();
}

// ---- life cycle ----

void Contracts::Awake() {
    // The order matters: Load fills in missing rewards through GetSafetyContract, which searches
    // config.rewards.
    LoadConfig();
    data = Data{};
    Load();
}

void Contracts::OnEnable() {
    levelCompleted_ = LevelEvents::OnLevelCompleted.Subscribe([this](Level::Type type) { OnLevelCompleted(type); });
}

void Contracts::OnDisable() {
    // CheckContractsCompletion sets its marks without saving, so this save is what keeps them when
    // no other change has stored the record since.
    Save();
    Stats::Save();
    levelCompleted_.Reset();
}

void Contracts::LoadConfig() {
    config = Config{};
    for (const std::vector<std::vector<int>>& set : Var::heavyConfig.firstContractsArray) {
        // The set is added before its rows are checked, so a set whose rows are all too short
        // still takes its place and later sets keep their period numbers.
        std::vector<Contract>& missions = config.firstContracts.emplace_back();
        for (const std::vector<int>& row : set) {
            // A row is type, amount, weapon category, difficulty. A negative category means any
            // gun.
            if (row.size() < 4) continue;
            Contract c;
            c.type = Type(row[0]);
            c.amount = row[1];
            c.weaponCategory = row[2] < 0 ? WeaponCategory::Invalid : WeaponCategory(row[2]);
            c.difficulty = Difficulty(row[3]);
            missions.push_back(c);
        }
    }
    for (const std::vector<int>& row : Var::heavyConfig.contractTypeConfigArray) {
        // A row is type, the three targets, then optionally the minimum level, the gun-category
        // chance and the level that chance starts from. A row of four numbers leaves the last
        // three at 0: offered from the start and not tied to a category.
        if (row.size() < 4) continue;
        TypeConfig t;
        t.requirements = {row[1], row[2], row[3]};
        if (row.size() >= 5) t.minLevel = row[4];
        if (row.size() >= 6) t.weaponSpecificChance = row[5];
        if (row.size() >= 7) t.weaponSpecificMinLevel = row[6];
        config.types[Type(row[0])] = t;  // a repeated type: the later row
    }
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    config.durations = QuixUtils::JsonWrap<int>::FromJson(remote.contract_durations, "[8,16]");
    // GenerateContractDuration takes an element through AtOrLast, which needs a non-empty list.
    if (config.durations.empty()) {
        engine::Log::Warning("Contracts: contract_durations \"", remote.contract_durations,
                             "\" holds no period length; periods last 8 hours, then 16");
        config.durations = {8, 16};
    }
    // A default-constructed game config carries the built-in reward table, which is handed to the
    // parser beside the remote text.
    const std::string builtIn = VorlixKitGameConfig{}.contract_rewards;
    for (const std::vector<std::vector<int>>& row : QuixUtils::JsonWrap3<int>::FromJson(remote.contract_rewards, builtIn)) {
        ContractRewardConfig r;
        // A row is [[type, level], [amounts]], so [[1,4],[5,10,15]] is offered from stored level 4
        // and pays 5, 10 or 15 by difficulty. A head without exactly two numbers leaves the
        // defaults, CASH from level 0.
        if (!row.empty() && row[0].size() == 2) {
            r.type = ContractRewardType(row[0][0]);
            r.availableFromLevel = row[0][1];
        }
        if (row.size() >= 2) r.rewardsForDifficulties = row[1];
        // Rows without amounts must not reach config.rewards, because both reward pickers index
        // the list through AtOrLast.
        if (r.rewardsForDifficulties.empty()) {
            engine::Log::Warning("Contracts: a contract_rewards row has no amounts (", r.ToString(), "); it is skipped");
            continue;
        }
        config.rewards.push_back(r);
    }
}

void Contracts::Save() const { Var::SaveData(data, DATA_KEY); }

void Contracts::Load() {
    std::optional<Data> stored = Var::LoadData<Data>(DATA_KEY);
    data = stored ? std::move(*stored) : Data{};
    // A reward amount of 0 marks a mission stored without a usable reward. It gets a cash amount
    // for its difficulty, in memory until the next Save.
    for (Contract& c : data.contracts)
        if (c.rewardData.amount == 0) c.rewardData = GetSafetyContract(c.difficulty);
}

// ---- the clock ----

bool Contracts::IsOnline() const { return VorlixKitServerTime::IsTimeFresh(); }

std::int64_t Contracts::GetServerTime() const { return IsOnline() ? VorlixKitServerTime::GetLiveServerTime() : -1; }

std::int64_t Contracts::GetDeviceTime() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Offline, the device clock is shifted by the difference taken at the period's start: with trusted
// time 1000 and device time 940 the difference is 60, so a later device reading of 1000 counts as
// 1060.
std::int64_t Contracts::CurrentTime() const { return IsOnline() ? GetServerTime() : GetOffsetDeviceTime(); }

std::int64_t Contracts::GetRemainingTime() const {
    const std::int64_t now = CurrentTime();
    // The 0 is neither running (above 0) nor ended (below 0) for the callers, so an unusable clock
    // does not make CheckContracts open the screen for a new period.
    if (now <= 0) return 0;
    return data.startTimestamp + data.duration - now;
}

// Needs trusted time although GetRemainingTime can work offline, so a changed device clock cannot
// keep completion marks coming.
bool Contracts::IsCurrentContractRunning() const { return IsOnline() && IsInitialized() && GetRemainingTime() > 0; }

// ---- questions ----

bool Contracts::LevelRequirementMet() const {
    return Var::GetLevel() + 1 >= VorlixKit::gameConfig().missions_level_requirement;
}

int Contracts::GetProgressAmount(const Contract& c) const {
    const Stats::Data& s = Stats::contract;
    switch (c.type) {
        case Type::KillEnemies:
            // Two different counters: kills by enemy category, summed over every key and so
            // including bosses, or kills by gun category.
            return c.weaponCategory == WeaponCategory::Invalid ? SumOf(s.enemyKills)
                                                               : CountOf(s.enemyKillsWithWeapon, c.weaponCategory);
        case Type::KillBosses: return CountOf(s.enemyKills, EnemyCategory::Boss);
        case Type::ExplodeBarrels: return CountOf(s.hittablesHit, std::string("Explosive"));
        case Type::MakeHeadshots: return ByCategory(s.headshots, c.weaponCategory);
        case Type::RescueHostages: return s.hostagesSaved;
        case Type::CompleteLevels: return ByCategory(s.levelsCompleted, c.weaponCategory);
        case Type::UnlockNewWeapon: return s.weaponsUnlocked;
        case Type::UnlockNewOutfit: return s.outfitsUnlocked;
        case Type::OpenCaseInKiosk: return s.chestRoomCasesOpened;
        case Type::FireBullets: return ByCategory(s.bulletsFired, c.weaponCategory);
        // Dictionary lookups are exact, so this text has to match the recorded key letter for
        // letter; a mismatch reads as 0.
        case Type::HitBalloons: return CountOf(s.hittablesHit, std::string("Baloon"));
        case Type::EarnCash: return s.cashEarned;
    }
    // Reached for a type number outside the enum, which can come from the configuration since
    // LoadConfig casts it unchecked. Such a mission shows no progress.
    return 0;
}

bool Contracts::IsContractAmountComplete(const Contract& c) const { return GetProgressAmount(c) >= c.amount; }

bool Contracts::AreContractsToClaim() const {
    // Compares live progress instead of the completed mark, so a mission reached offline or after
    // the period's end can still be claimed.
    return std::ranges::any_of(data.contracts,
                               [this](const Contract& c) { return !c.claimed && IsContractAmountComplete(c); });
}

int Contracts::GetNumClaimedContracts() const {
    return int(std::ranges::count_if(data.contracts, [](const Contract& c) { return c.claimed; }));
}

bool Contracts::AreAllContractsClaimed() const {
    return std::ranges::all_of(data.contracts, [](const Contract& c) { return c.claimed; });
}

// all_of is true for an empty list, so without IsInitialized the secret mission would be open
// before the first period.
bool Contracts::CanPlaySecretMission() const { return IsInitialized() && !data.secretCompleted && AreAllContractsClaimed(); }

// Numbers missions from 1 across periods: index 0 in period 1 gives 0 + 3 - 2 = 1, index 2 gives
// 3, and index 0 in period 2 gives 4.
int Contracts::GetContractMissionNumber(int contractIndex) { return contractIndex + 3 * PeriodNumber() - 2; }

// ---- the menu's check and the screen's ----

bool Contracts::CheckContracts() const {
    // Answers before the completion check, so no marks are set on this path, and the flag stays as
    // it was.
    if (pending) return true;
    // Missions to claim open the screen even offline or below the level gate; a new period needs
    // both. Before the first period the remaining time is 0 + 0 - now, which is negative and so
    // counts as ended.
    const bool open = !Var::secretMissionEnabled &&
                      ((LevelRequirementMet() && IsOnline() && GetRemainingTime() < 0) || AreContractsToClaim());
    if (!open) const_cast<Contracts*>(this)->CheckContractsCompletion();
    return open;
}

void Contracts::OnPreShowUI() {
    CheckContractsCompletion();
    // The three tests cover no period yet, an ended one, and a record that has times but no
    // missions. Offline, SetupNewContractData returns at once and the old missions stay.
    if (data.startTimestamp <= 0 || GetRemainingTime() <= 0 || !IsInitialized()) SetupNewContractData();
}

void Contracts::CheckContractsCompletion() {
    if (!IsCurrentContractRunning()) return;
    bool changed = false;
    for (Contract& c : data.contracts) {
        // The completed mark makes the event go out once per mission. A target reached but not
        // marked while the period ran is later logged as failed.
        if (c.completed || GetProgressAmount(c) < c.amount) continue;
        c.completed = true;
        changed = true;
        AnalyticsLogger::LogQuestCompleted(PeriodNumber(), c.amount, c.GetMissionName(), int(c.weaponCategory));
    }
    // One step event per check, carrying the total: with one mission done before and two found
    // now, a single event reports 3.
    if (changed) {
        const int done = int(std::ranges::count_if(data.contracts, [](const Contract& c) { return c.completed; }));
        AnalyticsLogger::LogSecretMissionUnlockStep(PeriodNumber(), done);
    }
}

// ---- a new period ----

void Contracts::SetupNewContractData() {
    if (!IsOnline()) return;
    // Must run before the missions are replaced and before the period count can move, since it
    // logs the old missions under the old number.
    CheckContractsFailure();
    // Reads secretCompleted before it is reset below. The first period has no missions behind it
    // and so logs no timeout. The secret mission's index is sent 1-based, and as 1 when there is
    // no world controller.
    if (IsInitialized() && !data.secretCompleted) {
        const WorldController* world = GetGameObject().GetComponent<WorldController>();
        AnalyticsLogger::LogSecretMissionTimeout((world ? world->GetSecretMissionIndex() : 0) + 1, PeriodNumber());
    }
    ClearContractsStats();
    // The times and secretCompleted are set before GenerateContracts because its Save writes the
    // whole record. The clock difference uses the start time just stored.
    data.startTimestamp = GetServerTime();
    data.duration = GenerateContractDuration();
    data.deviceToServerTimeDifference = data.startTimestamp - GetDeviceTime();
    data.secretCompleted = false;
    GenerateContracts();
    OnContractStarted.Invoke();
    AnalyticsLogger::LogSecretMissionUnlockStarted(PeriodNumber());
}

void Contracts::CheckContractsFailure() const {
    for (const Contract& c : data.contracts)
        if (!c.completed)
            AnalyticsLogger::LogQuestFailed(PeriodNumber(), c.amount, c.GetMissionName(), int(c.weaponCategory));
}

void Contracts::ClearContractsStats() {
    // Replaces the whole per-period block, so the new missions start counting from 0.
    Stats::contract = Stats::Data{};
    Stats::Save();
}

std::int64_t Contracts::GenerateContractDuration() const {
    const int n = PeriodNumber();
    // With durations {8,16}, period 0 lasts 28800 seconds and later ones 57600. The value is
    // widened before multiplying so that a large hour count does not overflow int.
    return std::int64_t(AtOrLast(config.durations, n)) * 3600;
}

void Contracts::GenerateContracts() {
    // The old missions are moved aside because random generation avoids their types. The assign
    // then gives three default missions, which a fixed set shorter than three leaves partly in
    // place.
    const std::vector<Contract> last = std::move(data.contracts);
    data.contracts.assign(3, Contract{});
    const int n = PeriodNumber();
    if (n < int(config.firstContracts.size())) {
        const std::vector<Contract>& set = config.firstContracts[std::size_t(n)];
        // A longer set keeps its first three: a period holds three missions.
        std::copy_n(set.begin(), std::min<std::size_t>(set.size(), 3), data.contracts.begin());
    } else {
        // Types chosen so far in this period, passed on so that the next difficulty picks a
        // different one.
        std::vector<Type> current;
        for (int d = 0; d < 3; ++d) {
            data.contracts[std::size_t(d)] = GenerateRandomContract(Difficulty(d), last, current);
            current.push_back(data.contracts[std::size_t(d)].type);
        }
    }
    // Remembers the category per type across periods, fixed sets included, so that the next random
    // mission of that type gets another one.
    for (const Contract& c : data.contracts)
        if (c.weaponCategory != WeaponCategory::Invalid) data.lastTypeCategory.Set(c.type, c.weaponCategory);
    // Sends n + 1, the 1-based number of the period being set up.
    for (const Contract& c : data.contracts)
        AnalyticsLogger::LogQuestAvailable(n + 1, c.amount, c.GetMissionName(), int(c.weaponCategory));
    std::vector<ContractRewardType> used;
    // Rewards are drawn in order, and i also tells the picker how many slots are still to fill: 3
    // - i, this one included.
    for (int i = 0; i < 3; ++i) {
        Contract& c = data.contracts[std::size_t(i)];
        c.rewardData = GetRandomRewardForDifficulty(c.difficulty, used, i);
        used.push_back(c.rewardData.type);
    }
    Save();
}

Contract Contracts::GenerateRandomContract(Difficulty difficulty, const std::vector<Contract>& lastContracts,
                                           const std::vector<Type>& currentTypes) {
    // Mission rows use the shown level, one above the stored level that reward rows use.
    const int shownLevel = Var::GetLevel() + 1;
    const GameResources* catalogue = GameResources::Instance();
    const Unlocks* unlocks = catalogue ? &catalogue->unlocks : nullptr;
    std::vector<Type> candidates;
    for (const auto& entry : config.types) {
        const Type type = entry.first;
        const TypeConfig& row = entry.second;
        // Leaves out types of the previous period and of this one, then unlock missions with
        // nothing left to unlock. Without the catalogue that cannot be known, so both unlock types
        // are dropped.
        if (std::ranges::any_of(lastContracts, [type](const Contract& c) { return c.type == type; })) continue;
        if (std::ranges::find(currentTypes, type) != currentTypes.end()) continue;
        if (type == Type::UnlockNewOutfit && (!unlocks || unlocks->IsAllOutfitsUnlocked())) continue;
        if (type == Type::UnlockNewWeapon && (!unlocks || unlocks->IsAllWeaponsUnlocked(true))) continue;
        if (row.minLevel > shownLevel || row.requirements[std::size_t(difficulty)] < 1) continue;
        candidates.push_back(type);
    }
    Contract c;
    c.difficulty = difficulty;
    if (candidates.empty()) return c;  // KillEnemies, amount 0
    // Relies on Range leaving out its upper bound, as the index must stay below the size.
    c.type = candidates[std::size_t(engine::Random::Range(0, int(candidates.size())))];
    const TypeConfig& row = config.types.at(c.type);
    c.amount = row.requirements[std::size_t(difficulty)];
    // The roll is 0 to 99, so a chance of 0 never ties the mission and 100 does from the given
    // level on. Types whose progress ignores the category need a chance of 0 in their row.
    if (shownLevel >= row.weaponSpecificMinLevel && engine::Random::Range(0, 100) < row.weaponSpecificChance) {
        std::vector<WeaponCategory> allowed;
        // Starts at 1 and includes BUNDLE. The category this type had last time is skipped, as are
        // those without a gun in the catalogue. If nothing remains, the mission stays open to any
        // gun.
        for (int value = 1; value <= int(WeaponCategory::BUNDLE); ++value) {
            const WeaponCategory category = WeaponCategory(value);
            if (data.lastTypeCategory.ContainsKey(c.type) && data.lastTypeCategory.At(c.type) == category) continue;
            if (!catalogue || !catalogue->HaveWeaponOfCategory(category)) continue;
            allowed.push_back(category);
        }
        if (!allowed.empty()) c.weaponCategory = allowed[std::size_t(engine::Random::Range(0, int(allowed.size())))];
    }
    return c;
}

ContractRewardData Contracts::GetRandomRewardForDifficulty(Difficulty difficulty,
                                                           const std::vector<ContractRewardType>& otherTypes,
                                                           int rewardIndex) const {
    const int level = Var::GetLevel();
    std::vector<ContractRewardData> eligible, cash;
    for (const ContractRewardConfig& row : config.rewards) {
        // Several rows of one currency can be eligible together, and each is a separate ticket in
        // the draw, so a currency with two rows is twice as likely as one with a single row.
        if (row.availableFromLevel > level) continue;
        const ContractRewardData entry{row.type, AtOrLast(row.rewardsForDifficulties, int(difficulty))};
        eligible.push_back(entry);
        if (entry.type == ContractRewardType::CASH) cash.push_back(entry);
    }
    auto pick = [](const std::vector<ContractRewardData>& list) {
        return list[std::size_t(engine::Random::Range(0, int(list.size())))];
    };
    const ContractRewardData none{ContractRewardType::CASH, 0};
    if (!otherTypes.empty()) {
        if (eligible.empty()) return cash.empty() ? none : pick(cash);
        // Counted before used types are removed. Used cash may repeat when there are fewer
        // non-cash rows than slots left: at rewardIndex 1 two slots remain, so one non-cash row
        // keeps cash in the draw and two rows do not. A negative rewardIndex turns the repeat off.
        const int nonCash = int(std::ranges::count_if(
            eligible, [](const ContractRewardData& e) { return e.type != ContractRewardType::CASH; }));
        const bool keepUsedCash = rewardIndex >= 0 && nonCash < 3 - rewardIndex;
        std::erase_if(eligible, [&](const ContractRewardData& e) {
            const bool used = std::ranges::find(otherTypes, e.type) != otherTypes.end();
            return used && !(e.type == ContractRewardType::CASH && keepUsedCash);
        });
    }
    if (!eligible.empty()) return pick(eligible);
    // When used types emptied the list, a repeated cash reward is preferred to none. The none
    // value has amount 0, which Load replaces with GetSafetyContract's amount.
    return cash.empty() ? none : pick(cash);
}

ContractRewardData Contracts::GetSafetyContract(Difficulty difficulty) const {
    const int level = Var::GetLevel();
    // Takes the first cash row open at this level, in configuration order, with no random draw,
    // then falls back to fixed amounts.
    for (const ContractRewardConfig& row : config.rewards)
        if (row.type == ContractRewardType::CASH && row.availableFromLevel <= level)
            return {ContractRewardType::CASH, AtOrLast(row.rewardsForDifficulties, int(difficulty))};
    switch (difficulty) {
        case Difficulty::Easy: return {ContractRewardType::CASH, 100};
        case Difficulty::Medium: return {ContractRewardType::CASH, 250};
        case Difficulty::Hard: return {ContractRewardType::CASH, 500};
    }
    return {ContractRewardType::CASH, 0};
}

// ---- claiming and the level's end ----

void Contracts::Claim(int contractIndex) {
    if (contractIndex < 0 || contractIndex >= int(data.contracts.size())) return;
    Contract& c = data.contracts[std::size_t(contractIndex)];
    // The mark is set before paying, so a second call for the same mission ends here.
    if (c.claimed) return;
    c.claimed = true;
    const int amount = Var::GetRewardAmount(c.rewardData);
    // A currency outside these cases pays nothing, yet the mission still counts as claimed. The
    // event below sends the mission's target, not the amount paid.
    switch (c.rewardData.type) {
        case ContractRewardType::CASH: Var::AddMoney(amount); break;
        case ContractRewardType::GEMS: Var::AddGems(amount); break;
        case ContractRewardType::HAMMERS: Var::AddHammers(amount); break;
        case ContractRewardType::KEYS: Var::AddKeys(amount); break;
        case ContractRewardType::DICE: Var::AddDice(amount); break;
    }
    AnalyticsLogger::LogQuestRewardClaimed(PeriodNumber(), c.amount, c.GetMissionName(), int(c.weaponCategory));
    Save();
}

void Contracts::UpdateLastSeenAmount(int contractIndex) {
    if (contractIndex < 0 || contractIndex >= int(data.contracts.size())) return;
    Contract& c = data.contracts[std::size_t(contractIndex)];
    // Capped at the target: progress 27 on a target of 20 is stored as 20.
    c.lastSeenAmount = std::min(GetProgressAmount(c), c.amount);
    Save();
}

void Contracts::OnLevelCompleted(Level::Type levelType) {
    // Handled before the running check, so a secret mission won offline or after the period's end
    // still counts. The mark is set before the event, so listeners already see it.
    if (levelType == Level::Type::SecretMission) {
        data.secretCompleted = true;
        OnContractCompleted.Invoke();
        const WorldController* world = GetGameObject().GetComponent<WorldController>();
        AnalyticsLogger::LogSecretMissionCompleted(world ? world->GetSecretMissionIndex() + 1 : 1, PeriodNumber());
        Save();
    }
    if (!IsCurrentContractRunning()) return;
    // Logs progress without marking completion, which waits for CheckContractsCompletion. A
    // mission already past its target can therefore still be logged here, with its uncapped
    // progress.
    for (const Contract& c : data.contracts)
        if (!c.completed)
            AnalyticsLogger::LogQuestProgress(PeriodNumber(), GetProgressAmount(c), c.amount, c.GetMissionName());
}

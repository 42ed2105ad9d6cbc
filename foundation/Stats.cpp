/*
 * Counts game events into two records held in memory and writes them out at chosen moments. Init
 * loads the records and subscribes to events, whose lambdas forward to the same static handlers
 * that other code may call directly. Most handlers pass a small change to Both, which applies it
 * to each record; the two mission-period handlers touch lifetime alone. The initialized_ flag
 * guards the counting and the saves made by handlers, so Init has to come first.
 */
#include "foundation/Stats.h"

#include "engine/core/Engine.h"
#include "foundation/CounterRecords.h"
#include "foundation/GameResources.h"
#include "foundation/SerializableDictionaryFields.h"
#include "foundation/Var.h"
#include "foundation/records/ContractReward.h"
#include "foundation/records/Unlocks.h"

namespace {

// Read only by DebugAddAll; a new enemy category has to be added here to be counted there.
constexpr EnemyCategory kEnemyCategories[] = {EnemyCategory::Default, EnemyCategory::Rare, EnemyCategory::Boss,
                                              EnemyCategory::Drone};
// Invalid is listed too, since SelectedGunCategory can return it and real counts can therefore
// land under it.
constexpr WeaponCategory kWeaponCategories[] = {
    WeaponCategory::Invalid,   WeaponCategory::Pistols,  WeaponCategory::SMG,
    WeaponCategory::SUPER,     WeaponCategory::Automatic, WeaponCategory::ULTIMATE,
    WeaponCategory::BASE,      WeaponCategory::VIP,       WeaponCategory::BUNDLE};

}  // namespace

Stats::Data Stats::lifetime;
Stats::Data Stats::contract;

// Prints a selection of the fields: cashEarned, bulletsFired and hittablesHit, among others, are
// left out, so their absence from a log does not mean zero.
std::string Stats::Data::ToString() const {
    const std::string gap = "\r\n            ";
    return "contractsStarted: " + std::to_string(contractsStarted) + gap +
           "contractsCompleted: " + std::to_string(contractsCompleted) + gap +
           "hostagesSaved: " + std::to_string(hostagesSaved) + gap +
           "explosivesDestroyed: " + std::to_string(explosivesDestroyed) + gap + "headshots: " + headshots.ToString() +
           gap + "enemyKills: " + enemyKills.ToString() + gap + "levelsCompleted: " + levelsCompleted.ToString() + gap +
           "enemyKillsWithWeapon: " + enemyKillsWithWeapon.ToString();
}

// Calls the same callable twice, so it is not forwarded: a change that moved from its captures
// would give the second record something else.
template <class F> void Stats::Both(F&& change) {
    if (!initialized_) return;  // events before Init are not counted
    change(lifetime);
    change(contract);
}

void Stats::Init() {
    if (initialized_) return;
    // Set before the subscriptions are made, so a handler that runs as soon as it is subscribed
    // already counts.
    initialized_ = true;
    Load();
    subscriptions_.push_back(ContractEvents::OnContractStarted.Subscribe([] { OnContractStarted(); }));
    subscriptions_.push_back(ContractEvents::OnContractCompleted.Subscribe([] { OnContractCompleted(); }));
    subscriptions_.push_back(Unlocks::OnOutfitUnlocked.Subscribe([](Unlocks::Outfit) { OnOutfitUnlocked(); }));
    subscriptions_.push_back(Unlocks::OnWeaponUnlocked.Subscribe([](WeaponType) { OnWeaponUnlocked(); }));
    subscriptions_.push_back(Var::OnMoneyEarned.Subscribe([](int amount) { OnMoneyEarned(amount); }));
    // The engine is looked up only on the first call. If none exists then, no save on quit is
    // arranged, and later calls return before reaching this line.
    if (engine::Engine::Exists())
        subscriptions_.push_back(engine::Engine::Instance().OnQuit.Subscribe([] { Save(); }));
}

// Replaces both records in memory; counts not yet saved are lost.
void Stats::Load() {
    lifetime = LoadCounterRecord<Data>(DATA_KEY_LIFETIME);
    contract = LoadCounterRecord<Data>(DATA_KEY_CONTRACT);
}

void Stats::Save() {
    SaveCounterRecord(lifetime, DATA_KEY_LIFETIME);
    SaveCounterRecord(contract, DATA_KEY_CONTRACT);
}

WeaponCategory Stats::SelectedGunCategory() {
    const GameResources* catalogue = GameResources::Instance();
    return catalogue ? catalogue->GetCurrentWeaponData().category : WeaponCategory::Invalid;
}

// One kill adds 1 to each dictionary, so these two calls keep their totals in step.
void Stats::OnEnemyKilled(EnemyCategory enemy, WeaponCategory selectedGun) {
    Both([&](Data& d) {
        d.enemyKills.IncrementInt(enemy);
        d.enemyKillsWithWeapon.IncrementInt(selectedGun);
    });
}

void Stats::OnHeadshotDeath(WeaponCategory selectedGun) { Both([&](Data& d) { d.headshots.IncrementInt(selectedGun); }); }

void Stats::OnExploded() { Both([](Data& d) { ++d.explosivesDestroyed; }); }

void Stats::OnPatternFinished(int aliveHostages) {
    // Both has its own check, but Save does not. Without this return, an event before Init would
    // write empty records over the stored ones.
    if (!initialized_) return;
    Both([&](Data& d) { d.hostagesSaved += aliveHostages; });
    Save();
}

void Stats::OnLevelCompleted(WeaponCategory selectedGun) {
    if (!initialized_) return;
    Both([&](Data& d) { d.levelsCompleted.IncrementInt(selectedGun); });
    Save();
}

void Stats::OnContractStarted() {
    if (!initialized_) return;
    // Bypasses Both to leave contract alone, which is why the check above is needed for the count
    // as well. Save still writes both records.
    ++lifetime.contractsStarted;
    Save();
}

void Stats::OnContractCompleted() {
    if (!initialized_) return;
    ++lifetime.contractsCompleted;
    Save();
}

void Stats::OnHitEvent(std::string_view hitClassName) {
    // The dictionary owns its keys as std::string, so the view is copied and need not outlive the
    // call.
    Both([&](Data& d) { d.hittablesHit.IncrementInt(std::string(hitClassName)); });
}

void Stats::OnOutfitUnlocked() {
    if (!initialized_) return;
    Both([](Data& d) { ++d.outfitsUnlocked; });
    Save();
}

void Stats::OnWeaponUnlocked() {
    if (!initialized_) return;
    Both([](Data& d) { ++d.weaponsUnlocked; });
    Save();
}

void Stats::OnCaseOpened() { Both([](Data& d) { ++d.chestRoomCasesOpened; }); }

void Stats::OnMoneyEarned(int amount) {
    // Gains of 50 and 20 with a loss of 30 between them raise cashEarned by 70, not 40.
    if (amount <= 0) return;
    Both([&](Data& d) { d.cashEarned += amount; });
}

void Stats::OnBulletFired(WeaponCategory firingGun) { Both([&](Data& d) { d.bulletsFired.IncrementInt(firingGun); }); }

// Works without Init, as it changes contract directly. Each run adds 4 to the kills by enemy but 9
// to the kills by weapon, one per listed category, and 25 bullets for each of 9 weapon categories,
// 225 in all.
void Stats::DebugAddAll() {
    Data& d = contract;
    for (EnemyCategory category : kEnemyCategories) d.enemyKills.IncrementInt(category);
    for (WeaponCategory category : kWeaponCategories) d.enemyKillsWithWeapon.IncrementInt(category);
    ++d.explosivesDestroyed;
    ++d.hostagesSaved;
    d.cashEarned += 100;
    ++d.chestRoomCasesOpened;
    ++d.outfitsUnlocked;
    ++d.weaponsUnlocked;
    for (WeaponCategory category : kWeaponCategories) d.levelsCompleted.IncrementInt(category);
    for (WeaponCategory category : kWeaponCategories) d.headshots.IncrementInt(category);
    for (WeaponCategory category : kWeaponCategories)
        for (int i = 0; i < 25; ++i) d.bulletsFired.IncrementInt(category);
}

// Drops the subscriptions along with the flag, so that a later Init can subscribe again without
// counting events twice. The stored records are not touched.
void Stats::ResetStatics() {
    subscriptions_.clear();
    initialized_ = false;
    lifetime = {};
    contract = {};
}

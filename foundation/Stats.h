#pragma once
// The player's statistics: two copies of one record, `lifetime` (never reset) and `contract`
// (since the start of the current mission period; the missions replace it with a fresh record and
// save), stored under "STATS_DATA_LIFETIME" and "STATS_DATA_CONTRACT". Main thread only.
//
// Init (once per run) loads both and starts counting; nothing is counted before it. The handlers
// below take plain values: the game layer hears the combat, level and shop events and calls them
// (game/StatsWiring), and Init hears the foundation's own (money earned, unlocks, mission periods).
// Unless said otherwise a handler changes lifetime first, then contract, the same way. Handlers
// that do not save leave their counts to the next save; Init also saves when the engine quits, so
// a normal quit loses none.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/FieldList.h"
#include "foundation/EnemyCategory.h"
#include "foundation/SerializableDictionary.h"
#include "foundation/records/WeaponTypes.h"

class Stats {
public:
    // Hit objects by the run-time class name of the hit object ("Baloon", "Explosive", "Mine", ...).
    using HittablesDict = SerializableDictionary<std::string, std::int32_t>;
    using WeaponsDict = SerializableDictionary<WeaponCategory, std::int32_t>;
    using EnemyDict = SerializableDictionary<EnemyCategory, std::int32_t>;

    // Field order is the stored key order.
    struct Data {
        std::int32_t contractsStarted = 0;    // lifetime record only
        std::int32_t contractsCompleted = 0;  // lifetime record only
        std::int32_t hostagesSaved = 0;
        std::int32_t explosivesDestroyed = 0;
        std::int32_t baloonsDestroyed = 0;  // no event writes it
        std::int32_t outfitsUnlocked = 0;
        std::int32_t weaponsUnlocked = 0;
        std::int32_t chestRoomCasesOpened = 0;
        std::int32_t cashEarned = 0;  // positive money gains only
        HittablesDict hittablesHit;
        WeaponsDict headshots;  // by the selected gun's category
        EnemyDict enemyKills;   // by the enemy's category
        WeaponsDict levelsCompleted;
        WeaponsDict enemyKillsWithWeapon;
        WeaponsDict bulletsFired;  // by the firing gun's category
        ENGINE_FIELDS(contractsStarted, contractsCompleted, hostagesSaved, explosivesDestroyed, baloonsDestroyed,
                      outfitsUnlocked, weaponsUnlocked, chestRoomCasesOpened, cashEarned, hittablesHit, headshots,
                      enemyKills, levelsCompleted, enemyKillsWithWeapon, bulletsFired)

        // Eight "name: value" lines for development logs.
        std::string ToString() const;
    };

    static constexpr std::string_view DATA_KEY_LIFETIME = "STATS_DATA_LIFETIME";
    static constexpr std::string_view DATA_KEY_CONTRACT = "STATS_DATA_CONTRACT";

    static Data lifetime;
    static Data contract;

    // The first call loads and subscribes; later calls do nothing.
    static void Init();
    // Each record from its key: absent gives a fresh record, so does text that does not read
    // (kept aside first; see CounterRecords.h).
    static void Load();
    // lifetime, then contract; the store is not flushed.
    static void Save();
    static bool IsInitialized() { return initialized_; }

    // The category of the selected gun (the catalogue's entry); Invalid without a catalogue.
    static WeaponCategory SelectedGunCategory();

    // ---- the thirteen handlers, in subscription order ----
    static void OnEnemyKilled(EnemyCategory enemy, WeaponCategory selectedGun);
    // A head shot as the human enemy reports it (killing ones and head hits on a living boss).
    static void OnHeadshotDeath(WeaponCategory selectedGun);
    static void OnExploded();
    // aliveHostages: the finished pattern's hostages still alive on active objects. Saves.
    static void OnPatternFinished(int aliveHostages);
    static void OnLevelCompleted(WeaponCategory selectedGun);  // saves
    static void OnContractStarted();    // lifetime only; saves
    static void OnContractCompleted();  // lifetime only; saves
    static void OnHitEvent(std::string_view hitClassName);
    static void OnOutfitUnlocked();  // saves
    static void OnWeaponUnlocked();  // saves
    static void OnCaseOpened();
    // Only positive amounts count; spending never lowers cashEarned.
    static void OnMoneyEarned(int amount);
    static void OnBulletFired(WeaponCategory firingGun);

    // Development: adds to contract only, without saving.
    static void DebugAddAll();

    static void ResetStatics();

private:
    template <class F> static void Both(F&& change);
    static inline bool initialized_ = false;
    static inline std::vector<engine::Subscription> subscriptions_;
};

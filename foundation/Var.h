#pragma once
// The save store of the game: every stored value and whole records as JSON text, over the
// engine's key-value store (engine::Engine::Store()). No cache: each read goes to the store and
// each write goes to it at once; Var never flushes (the game controller and the level handlers
// do, at restart, level end and level skip). Main thread only, except ParseJson.
//
// Stored keys are the fields below (their text is what reaches the store and may differ from the
// field name) and the literals of the accessors: "level", "money", "gems", "keys", "dice",
// "hammers", "puzzles", "character", "world_index", "checkpoint", "secret_checkpoint",
// "vibrate_enabled", "sounds_enabled", "music_enabled", "adaptive_difficulty_increaser" and
// "completed_" + a pattern name. Every value reaches SQLite as a bound parameter, so a key built
// from remote text is stored as plain text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/records/Unlocks.h"
#include "foundation/records/WeaponTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "foundation/Config.h"
#include "foundation/records/ContractReward.h"

// A record that loads as all fields zero, rather than as nothing, when its stored text is empty or
// bad (a plain value type). Such a record declares `static constexpr bool kValueRecord = true;`.
template <class T>
concept ValueRecord = requires { requires T::kValueRecord; };

// The record templates (LoadData, SaveData, LoadOwnedRecord, ParseJson) are defined in
// foundation/VarRecords.h, which brings the JSON side: include that where records are read or written.
class Var {
public:
    // What LoadData gives and ParseJson hands over: a value record itself, any other record or none.
    template <class T> using Record = std::conditional_t<ValueRecord<T>, T, std::optional<T>>;

    // Money earned (a positive amount), raised by AddMoney before it stores.
    static inline engine::Event<int> OnMoneyEarned;

    // ---- stored integer keys (read through GetInt, written through SetInt and AddToInt) ----
    static constexpr std::string_view unlock_index = "unlock_index";
    static constexpr std::string_view unlock_progress = "unlock_progress";
    static constexpr std::string_view boss_index = "boss_index";
    static constexpr std::string_view bosses_kiled = "bosses_killed";
    static constexpr std::string_view unlocks = "unlocks";  // the collection record, JSON text
    static constexpr std::string_view selected_weapon = "selected_weapon";
    static constexpr std::string_view pistol_purchases = "pistol_purchases";
    static constexpr std::string_view smgs_purchases = "smgs_purchases";
    static constexpr std::string_view super_purchases = "super_purchases";
    static constexpr std::string_view automatic_purchases = "automatic_purchases";
    static constexpr std::string_view shop_cooldown = "shop_cooldown";
    static constexpr std::string_view shop_index = "shop_index";
    static constexpr std::string_view gun_shop_visited = "gun_shop_visited";
    static constexpr std::string_view gun_shop_super_cooldown = "super_cooldown";
    static constexpr std::string_view gun_shop_automatic_cooldown = "automatic_cooldown";
    static constexpr std::string_view gun_shop_super_index = "super_index";
    static constexpr std::string_view case_shop_reward_offset = "case_reward_offset";
    static constexpr std::string_view latest_new_world = "latest_new_world";
    static constexpr std::string_view new_player = "new_player";
    static constexpr std::string_view playing_secret_mission = "playing_secret_mission";
    static constexpr std::string_view secret_mission_level = "secret_mission_level";
    static constexpr std::string_view skin_shop_level_cooldown = "skin_shop_level_cooldown";
    static constexpr std::string_view skin_shop_visit_cooldown = "skin_shop_visit_cooldown";
    static constexpr std::string_view newlg_cooldown = "newlg_cooldown";
    static constexpr std::string_view consecutive_losses = "consecutive_losses";
    static constexpr std::string_view consecutive_exits = "consecutive_exits";
    static constexpr std::string_view bonus_shop_visits = "bonus_shop_visits";
    static constexpr std::string_view skin_shop_visits = "skin_shop_visits";
    static constexpr std::string_view comics_unlocked = "comics_unlocked";
    static constexpr std::string_view comics_puzzles_cooldown = "comics_puzzles_cooldown";  // Unix seconds
    static constexpr std::string_view puzzles_collectables_cooldown = "puzzles_collectables_cooldown";
    static constexpr std::string_view puzzles_collectables_day = "puzzles_collectables_day";
    static constexpr std::string_view puzzles_collectables_created_per_day = "puzzles_collectables_created_per_day";
    static constexpr std::string_view basement_bonus_unlocked = "basement_bonus_unlocked";
    static constexpr std::string_view basement_was_revelead = "basement_was_revelead";
    static constexpr std::string_view promo_base_delayed = "promo_base_delayed";
    static constexpr std::string_view promo_base_showned = "promo_base_showned";
    static constexpr std::string_view promo_story_delayed = "promo_story_delayed";
    static constexpr std::string_view promo_story_showned = "promo_story_showned";
    static constexpr std::string_view promo_christmas_delay = "promo_christmas_delay";
    static constexpr std::string_view interstitials_watched = "interstitials_watched";
    static constexpr std::string_view christmas_event = "christmas_event";  // the winter-event record, JSON text

    // In memory only: a secret mission is being played. False when the process starts.
    static inline bool secretMissionEnabled = false;
    // The heavy configuration, filled once by Config::Load.
    static inline Config heavyConfig;

    // ---- integers ----
    // The stored value, else GetIntDefault(key); reading never writes.
    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void AddToInt(std::string_view key, int amount);
    // By key text: remote shop_cooldown - 1 for shop_cooldown, remote outfit_unlock_init_value for
    // unlock_progress, 1 for selected_weapon, remote skin_shop_first_cooldown for
    // skin_shop_visit_cooldown, 0 for every other key. Remote values are read at the call.
    static int GetIntDefault(std::string_view key);

    // ---- currencies: default 0, never clamped (a negative amount spends, a balance may go below 0) ----
    static int GetMoney();
    static void SetMoney(int amount);
    static void AddMoney(int amount);  // raises OnMoneyEarned first when amount > 0
    static int GetGems();
    static void SetGems(int amount);
    static void AddGems(int amount);
    static int GetKeys();
    static void SetKeys(int amount);
    static void AddKeys(int amount);
    static int GetDice();
    static void SetDice(int amount);
    static void AddDice(int amount);
    static int GetHammers();
    static void SetHammers(int amount);
    static void AddHammers(int amount);
    static int GetPuzzles();
    static void SetPuzzles(int amount);
    static void AddPuzzles(int amount);

    // ---- progress ----
    // The 0-based level (shown level - 1). An install that has stored neither a level nor
    // new_player is fresh: the first call stores new_player = 1.
    static int GetLevel();
    static void SetLevel(int level);
    static void NextLevel();
    static bool IsFirstLevel();
    static int GetWorld();
    static void SetWorld(int index);
    static void NextWorld();
    static int GetCharacterVariant();
    static void SetCharacterVariant(int variant);
    static void SetCharacterVariant(Unlocks::Outfit outfit);
    static void NextCharacter();
    static WeaponType GetCurrentWeapon();
    // The secret mission's checkpoint while secretMissionEnabled, else the main track's; chosen
    // at each call.
    static void SetCheckpoint(int index);
    static int GetCheckpoint();
    static bool IsSecretMission();
    // Sets secretMissionEnabled and stores it as 0 or 1 under playing_secret_mission.
    static void ToggleSecretMission(bool enabled);
    // secret_mission_level / max(remote secret_missions_per_world, 1).
    static int GetSecretWorldIndex();
    static bool CanUnlockBasement();
    // Marks "completed_" + name once; only its presence counts.
    static void SaveCompletedPattern(std::string_view name);
    static bool IsPatternCompleted(std::string_view name);

    // ---- settings switches: on when the stored value is 1 ----
    static bool GetVibrateEnabled();  // default: remote taptic_initial_value
    static bool GetSoundsEnabled();   // default 1
    static bool GetMusicEnabled();    // default 1
    static void SetVibrationEnabled(int value);
    static void SetSoundsEnabled(int value);
    static void SetMusicEnabled(int value);

    // ---- adaptive difficulty ----
    // The stored value (default 0).
    static float adaptive_difficulty_increaser();
    // Stores the value clamped below by adaptive_difficulty_minimum() and above by remote
    // adaptive_difficulty_step_max.
    static void adaptive_difficulty_increaser(float value);
    // Remote adaptive_difficulty_step_min, replaced by the rows [shown level, minimum] of remote
    // adaptive_difficulty_step_min_per_level that the shown level has reached, in order.
    static float adaptive_difficulty_minimum();

    // ---- rewards and room bonuses (the base must be in the scene: std::logic_error otherwise) ----
    // Element clamp(secret_mission_level - 1, 0, count - 1) of the remote comma list
    // secret_mission_dice_reward_order, plus the DICE_FROM_SECRET_MISSIONS bonus. A malformed list
    // throws (Utilities::Split).
    static int GetDiceRewardAmount();
    static int GetPuzzleRewardAmount();
    static int GetRewardAmount(const ContractRewardData& reward);
    static int GetTimeReducedInSeconds();
    static bool IsWorldUnlocked();
    // Double-damage roll: a draw in [0, 100) below the CHANCE_FOR_DOUBLE_DAMAGE bonus.
    static bool RollDD();

    // ---- other ----
    // On each gun-shop or chance-room visit: one visit less; at 0 or below, stores a level
    // cooldown drawn in [a, b] from the remote pair skin_shop_level_cooldown_rng "a,b" (throws
    // when it is not two numbers). The visit cooldown is not reset here.
    static void UpdateSkinShopCooldown();
    static std::int64_t GetSeconds(std::int64_t hours) { return hours * 3600; }
    static bool IsAndroid();
    static bool IsIos();
    static bool IsMobile() { return IsAndroid() || IsIos(); }
    static bool IsFestiveSetting();
    // Hands the scene, the overlay colour and the fade speed to the screen fader and starts its
    // fade-out; the fader loads the scene once the overlay is opaque.
    static void ChangeScene(std::string_view scene, const engine::Color& colour, float damp);
    static void ChangeSceneToGameplay();

    // ---- records, stored as JSON text ----
    // Every stored record is read by LoadData or LoadOwnedRecord, so stored text that does not
    // read is always kept aside (KeepUnreadable) before the owner's next save overwrites it.
    // Absent key: the record read from "{}" (a new record). Empty or bad text: kept aside, then
    // none, or all fields zero for a value record. Never throws.
    template <class T> static Record<T> LoadData(std::string_view key);
    template <class T> static void SaveData(const T& record, std::string_view key);
    // The record an owner keeps for the run (the collection, the winter event, ...): the stored
    // record, else a new one (read from "{}"). Stored text that does not read is first kept under
    // key + "_unreadable" (KeepUnreadable), so the owner's next save overwrites nothing unread.
    template <class T> static T LoadOwnedRecord(std::string_view key);
    // Copies the text under `key` to key + "_unreadable" (or "_unreadable_2", "_3", ... when that is
    // taken by an earlier one; not again when one of them holds the same text) and logs a warning
    // naming both keys and `error`. Empty text is only warned about: there is nothing to keep.
    static void KeepUnreadable(std::string_view key, std::string_view error);
    // Calls callback(value, ok) exactly once: empty text gives (none or all-zero, false); text
    // that reads gives (record, true); anything else gives (the record read from "{}", false).
    // Touches no shared state, so it may run on a worker thread.
    template <class T, class Callback> static void ParseJson(std::string_view text, Callback&& callback);

private:
    template <class T> static Record<T> EmptyValue();
    // ParseJson, naming `what` in the warning.
    template <class T, class Callback>
    static void ParseRecord(std::string_view text, std::string_view what, Callback&& callback);
    static std::string StoredString(std::string_view key);
    static void StoreString(std::string_view key, const std::string& text);
};

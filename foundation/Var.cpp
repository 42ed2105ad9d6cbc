/*
 * Reads and writes the player's saved counts, progress and settings by string key in the engine's
 * key-value store, with defaults, limits and tables taken from the remote config. The currency
 * getters read their key directly, while GetInt adds the per-key defaults of GetIntDefault for
 * keys not yet stored. Reward amounts and the world unlock use totals from the room base, so they
 * need one in the scene. Scene changes are handed to UIFader, which carries them out over later
 * frames.
 */
#include "foundation/Var.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/data/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "foundation/JsonWrap.h"
#include "foundation/Utilities.h"
#include "foundation/VorlixKit.h"
#include "foundation/records/RoomBonus.h"
#include "foundation/UIFader.h"

namespace {

constexpr std::string_view kLevel = "level";
constexpr std::string_view kMoney = "money";
constexpr std::string_view kGems = "gems";
constexpr std::string_view kKeys = "keys";
constexpr std::string_view kDice = "dice";
constexpr std::string_view kHammers = "hammers";
constexpr std::string_view kPuzzles = "puzzles";
constexpr std::string_view kCharacter = "character";
constexpr std::string_view kWorldIndex = "world_index";
constexpr std::string_view kCheckpoint = "checkpoint";
constexpr std::string_view kSecretCheckpoint = "secret_checkpoint";
constexpr std::string_view kVibrateEnabled = "vibrate_enabled";
constexpr std::string_view kSoundsEnabled = "sounds_enabled";
constexpr std::string_view kMusicEnabled = "music_enabled";
constexpr std::string_view kAdaptiveDifficulty = "adaptive_difficulty_increaser";
constexpr std::string_view kCompletedPrefix = "completed_";

engine::KeyValueStore& Store() { return engine::Engine::Store(); }
const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }

int Bonus(RoomBonusType type) {
    const IRoomBonuses* base = IRoomBonuses::Current();
    if (!base) throw std::logic_error("Var: the base room bonuses are read with no base in the scene");
    return base->GetTotalBonusForRoomCompletitions(type);
}

std::string CompletedKey(std::string_view name) {
    std::string key(kCompletedPrefix);
    key += name;
    return key;
}

}  // namespace

// ---- integers ----

int Var::GetInt(std::string_view key) {
    // One lookup for a stored key: the probe is returned only for a missing key, a key of another
    // type, or a stored minimum, which the slow path tells apart.
    constexpr int kProbe = std::numeric_limits<int>::min();
    const engine::KeyValueStore& store = Store();
    const int value = store.GetInt(key, kProbe);
    if (value != kProbe) return value;
    // The default is returned, not stored, so a changed remote value still takes effect until the
    // key is first written.
    if (!store.HasKey(key)) return GetIntDefault(key);
    return store.GetInt(key);
}

void Var::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

// A missing key starts from its default: with a remote shop_cooldown of 3, adding -1 to that key
// reads 2 and stores 1.
void Var::AddToInt(std::string_view key, int amount) { SetInt(key, GetInt(key) + amount); }

int Var::GetIntDefault(std::string_view key) {
    if (key == shop_cooldown) return Remote().shop_cooldown - 1;
    if (key == unlock_progress) return Remote().outfit_unlock_init_value;
    if (key == selected_weapon) return 1;
    if (key == skin_shop_visit_cooldown) return Remote().skin_shop_first_cooldown;
    return 0;
}

// ---- currencies ----

int Var::GetMoney() { return Store().GetInt(kMoney); }
void Var::SetMoney(int amount) { Store().SetInt(kMoney, amount); }
void Var::AddMoney(int amount) {
    // Listeners get the gain as asked, before the total is stored and capped; a loss is not
    // announced. A stored 2,000,000,000 plus 500,000,000 ends at 2,147,483,647.
    if (amount > 0 && OnMoneyEarned.ListenerCount() > 0) OnMoneyEarned.Invoke(amount);
    // Summed wide and capped, so a large gain cannot wrap the stored money round.
    SetMoney(int(std::clamp<std::int64_t>(std::int64_t(GetMoney()) + amount, INT_MIN, INT_MAX)));
}
int Var::GetGems() { return Store().GetInt(kGems); }
void Var::SetGems(int amount) { Store().SetInt(kGems, amount); }
void Var::AddGems(int amount) { SetGems(GetGems() + amount); }
int Var::GetKeys() { return Store().GetInt(kKeys); }
void Var::SetKeys(int amount) { Store().SetInt(kKeys, amount); }
void Var::AddKeys(int amount) { SetKeys(GetKeys() + amount); }
int Var::GetDice() { return Store().GetInt(kDice); }
void Var::SetDice(int amount) { Store().SetInt(kDice, amount); }
void Var::AddDice(int amount) { SetDice(GetDice() + amount); }
int Var::GetHammers() { return Store().GetInt(kHammers); }
void Var::SetHammers(int amount) { Store().SetInt(kHammers, amount); }
void Var::AddHammers(int amount) { SetHammers(GetHammers() + amount); }
int Var::GetPuzzles() { return Store().GetInt(kPuzzles); }
void Var::SetPuzzles(int amount) { Store().SetInt(kPuzzles, amount); }
void Var::AddPuzzles(int amount) { SetPuzzles(GetPuzzles() + amount); }

// ---- progress ----

int Var::GetLevel() {
    engine::KeyValueStore& store = Store();
    // Reading has a side effect: with neither key stored it marks a new player. Once a level is
    // saved the mark can no longer be added here, so a read has to come before the first save;
    // NextLevel does this through GetLevel.
    if (!store.HasKey(new_player) && !store.HasKey(kLevel)) store.SetInt(new_player, 1);
    return store.GetInt(kLevel);
}
void Var::SetLevel(int level) { Store().SetInt(kLevel, level); }
void Var::NextLevel() { SetLevel(GetLevel() + 1); }
bool Var::IsFirstLevel() { return GetLevel() == 0; }

int Var::GetWorld() { return Store().GetInt(kWorldIndex); }
void Var::SetWorld(int index) { Store().SetInt(kWorldIndex, index); }
void Var::NextWorld() { SetWorld(GetWorld() + 1); }

int Var::GetCharacterVariant() { return Store().GetInt(kCharacter); }
void Var::SetCharacterVariant(int variant) { Store().SetInt(kCharacter, variant); }
void Var::SetCharacterVariant(Unlocks::Outfit outfit) { SetCharacterVariant(static_cast<int>(outfit)); }
void Var::NextCharacter() { SetCharacterVariant(GetCharacterVariant() + 1); }

WeaponType Var::GetCurrentWeapon() { return static_cast<WeaponType>(GetInt(selected_weapon)); }

void Var::SetCheckpoint(int index) { Store().SetInt(secretMissionEnabled ? kSecretCheckpoint : kCheckpoint, index); }
int Var::GetCheckpoint() { return Store().GetInt(secretMissionEnabled ? kSecretCheckpoint : kCheckpoint); }

bool Var::IsSecretMission() { return secretMissionEnabled; }
void Var::ToggleSecretMission(bool enabled) {
    // The checkpoint functions follow this member, not the stored value, so both are set together.
    secretMissionEnabled = enabled;
    SetInt(playing_secret_mission, enabled ? 1 : 0);
}

int Var::GetSecretWorldIndex() {
    // Whole division: with 3 missions per world, levels 0 to 2 give world 0 and level 3 gives 1.
    // The floor of 1 prevents a division by zero.
    return GetInt(secret_mission_level) / std::max(Remote().secret_missions_per_world, 1);
}

bool Var::CanUnlockBasement() { return GetInt(comics_unlocked) >= Remote().room_basement_req_comic; }

void Var::SaveCompletedPattern(std::string_view name) {
    const std::string key = CompletedKey(name);
    // Presence of the key alone means completed, whatever its value; an existing one is not
    // written again.
    if (!Store().HasKey(key)) Store().SetInt(key, 1);
}
bool Var::IsPatternCompleted(std::string_view name) { return Store().HasKey(CompletedKey(name)); }

// ---- settings switches ----

bool Var::GetVibrateEnabled() { return Store().GetInt(kVibrateEnabled, Remote().taptic_initial_value) == 1; }
// Just a stored 1 counts as on. A missing key is on here and for music, while vibration then
// follows the remote value.
bool Var::GetSoundsEnabled() { return Store().GetInt(kSoundsEnabled, 1) == 1; }
bool Var::GetMusicEnabled() { return Store().GetInt(kMusicEnabled, 1) == 1; }
void Var::SetVibrationEnabled(int value) { Store().SetInt(kVibrateEnabled, value); }
void Var::SetSoundsEnabled(int value) { Store().SetInt(kSoundsEnabled, value); }
void Var::SetMusicEnabled(int value) { Store().SetInt(kMusicEnabled, value); }

// ---- adaptive difficulty ----

float Var::adaptive_difficulty_increaser() { return Store().GetFloat(kAdaptiveDifficulty, 0.0f); }

void Var::adaptive_difficulty_increaser(float value) {
    // The minimum depends on the level, so the bounds are those at the time of writing; the getter
    // returns the stored number as it is.
    const float minimum = adaptive_difficulty_minimum();
    if (value < minimum) value = minimum;
    else if (value > Remote().adaptive_difficulty_step_max) value = Remote().adaptive_difficulty_step_max;
    Store().SetFloat(kAdaptiveDifficulty, value);
}

float Var::adaptive_difficulty_minimum() {
    float minimum = Remote().adaptive_difficulty_step_min;
    const auto rows = QuixUtils::JsonWrap2<float>::FromJson(Remote().adaptive_difficulty_step_min_per_level, "[[]]");
    if (rows.empty()) return minimum;
    // The stored level counts from 0, the table from 1.
    const int shownLevel = GetLevel() + 1;
    // The last row before one above the shown level wins, so rows must ascend by level. With [1,
    // 0.2], [5, 0.4], [10, 0.6] and a stored level of 6, shown 7, the loop stops at the third row
    // and gives 0.4. Below the first row the plain remote minimum holds.
    for (const auto& row : rows) {
        if (float(shownLevel) < row.at(0)) break;
        minimum = row.at(1);  // a row of one number throws, as an unguarded read does
    }
    return minimum;
}

// ---- rewards and room bonuses ----

int Var::GetDiceRewardAmount() {
    const std::vector<int> order = Utilities::Split(Remote().secret_mission_dice_reward_order, ',');
    // With "1,2,3" mission levels 0 and 1 pay 1, level 2 pays 2, and levels from 3 on pay 3, each
    // before the bonus. Split returns at least one value, so the upper bound is never below 0.
    const int index = std::clamp(std::max(0, GetInt(secret_mission_level) - 1), 0, int(order.size()) - 1);
    return order.at(std::size_t(index)) + Bonus(RoomBonusType::DICE_FROM_SECRET_MISSIONS);
}

int Var::GetPuzzleRewardAmount() { return Bonus(RoomBonusType::SECRET_MISSION_PUZZLE_REWARD); }

int Var::GetRewardAmount(const ContractRewardData& reward) {
    // No bonus and a bonus of 1 both pay the plain amount; 2 turns 50 into 100.
    return reward.amount * std::max(1, Bonus(RoomBonusType::MISSION_REWARD_MULTIPLIER));
}

int Var::GetTimeReducedInSeconds() { return Bonus(RoomBonusType::MINUS_HOUR_FOR_ALL_TIMER) * 60; }

// Two completed rooms dealt the bonus give 2: the world is unlocked from 1 on.
bool Var::IsWorldUnlocked() { return Bonus(RoomBonusType::UNLOCK_NEW_WORLD) >= 1; }

// The draw is 0 to 99, so a bonus of 25 hits on 0 to 24, 0 never and 100 every time.
bool Var::RollDD() { return engine::Random::Range(0, 100) < Bonus(RoomBonusType::CHANCE_FOR_DOUBLE_DAMAGE); }

// ---- other ----

void Var::UpdateSkinShopCooldown() {
    // The lowered count is stored first. From a default of 2 the first call leaves 1 and returns,
    // the second reaches 0 and draws; the count is not reset here.
    AddToInt(skin_shop_visit_cooldown, -1);
    if (GetInt(skin_shop_visit_cooldown) > 0) return;
    const std::vector<int> range = Utilities::Split(Remote().skin_shop_level_cooldown_rng, ',');
    // The draw excludes its upper end, hence the + 1: "2,4" gives 2, 3 or 4. A list of one number
    // throws.
    SetInt(skin_shop_level_cooldown, engine::Random::Range(range.at(0), range.at(1) + 1));
}

bool Var::IsAndroid() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

bool Var::IsIos() {
#if defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return true;
#else
    return false;
#endif
}

bool Var::IsFestiveSetting() { return GetCurrentWeapon() == WeaponType::bundle_christmas; }

void Var::ChangeScene(std::string_view scene, const engine::Color& colour, float damp) {
    UIFader* fader = UIFader::Instance();
    if (!fader) {
        engine::Log::Error("Var: cannot change to the scene \"", scene,
                           "\": no screen fader has been created (it comes with the first scene)");
        return;
    }
    fader->ChangeScene(scene, colour, damp);  // ignored while an earlier change is pending
}

// At 60 frames a second each step closes 6.5 / 60, about 0.108, of the gap to 1.1, so the load is
// requested after 21 frames, about 0.35 seconds.
void Var::ChangeSceneToGameplay() { ChangeScene("Gameplay", engine::Color(0.05f, 0.05f, 0.05f, 1.0f), 6.5f); }

// ---- records ----

std::string Var::StoredString(std::string_view key) { return Store().GetString(key, "{}"); }

void Var::StoreString(std::string_view key, const std::string& text) { Store().SetString(key, text); }

void Var::KeepUnreadable(std::string_view key, std::string_view error) {
    // Read back from the store, so this has to run before a new record is saved under the key.
    const std::string text = StoredString(key);
    if (text.empty()) {
        engine::Log::Warning("Var: the record under \"", key, "\" is empty; starting from a new record");
        return;
    }
    std::string kept = std::string(key) + "_unreadable";
    // Tries the suffixes _unreadable, _unreadable_2, _unreadable_3 and so on until a name is free,
    // so texts kept earlier are not overwritten.
    for (int n = 2; Store().HasKey(kept); ++n) {
        if (Store().GetString(kept) == text) {  // read again before the owner saved: kept already
            engine::Log::Warning("Var: the record under \"", key, "\" does not read (", error, "); its text is kept under \"",
                                 kept, "\"");
            return;
        }
        kept = std::string(key) + "_unreadable_" + std::to_string(n);
    }
    Store().SetString(kept, text);
    engine::Log::Warning("Var: the record under \"", key, "\" does not read (", error, "); its text is kept under \"",
                         kept, "\" and a new record starts");
}

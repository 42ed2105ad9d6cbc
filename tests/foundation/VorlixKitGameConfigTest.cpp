/*
 * Checks the game's settings record from two sides: what it holds when nothing is delivered, and
 * what it makes of delivered JSON. A hand-written table of name, type and default text is walked
 * in step with the record's JSON form, and each row's text is turned into an int, a float or a
 * string before it is compared. The remaining tests pass partial, wrongly typed or malformed input
 * to VorlixKitGameConfig::Read, then look at both the resulting values and the captured log.
 * Defaults() gives the whole-record baseline that these comparisons start from, so a change to an
 * unrelated key shows up as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Json.h"
#include "foundation/VorlixKitGameConfig.h"

namespace {

// One row of the table. The members point at string literals, which live as long as the program,
// so nothing here owns or frees memory. Defaults are kept as text for every type, which lets one
// table hold ints, floats and strings.
struct Key {
    // Must match the JSON key letter for letter, odd spellings included; it also labels the
    // failures of its row.
    const char* name;
    // Picks the comparison in the first test. Text other than "int" or "float" falls through to
    // the string branch, so a misspelt type on a number row fails there at the is_string check.
    const char* type;  // "int", "float" or "string"
    // Ints go through std::stoi, floats through std::stof and strings through ExpectedText. A
    // string row needs its outer quotation marks, because the first and last characters are
    // dropped without being looked at. Long values are split over several raw literals that the
    // compiler joins into one, so a comma or space at a break has to be inside one of the pieces.
    const char* expected;  // the expected default: quoted text with \" inside, or none
};

// Every key in declared order, with the default the game expects, written out on its own (not
// from the record) so that a mistyped default or a missing or reordered key fails.
const std::vector<Key> kExpectedDefaults = {
    {"taptic_enabled", "int", R"(1)"},
    {"taptic_initial_value", "int", R"(1)"},
    {"blood_enabled", "int", R"(0)"},
    {"muffle_music_enabled", "int", R"(1)"},
    {"boss_fight_sound_enabled", "int", R"(1)"},
    {"weather_enabled", "int", R"(1)"},
    {"explosive_indicator_enabled", "int", R"(1)"},
    {"disabling_characters_outside_screen_enabled", "int", R"(0)"},
    {"dynamic_quality", "int", R"(1)"},
    {"performance_good_load_time", "float", R"(12.0)"},
    {"performance_modify_quality_by_load_time_enabled", "int", R"(1)"},
    {"performance_kill_tweens", "int", R"(1)"},
    {"load_configs_async", "int", R"(1)"},
    {"load_weapons_per_frame", "int", R"(3)"},
    {"debug_enabled", "int", R"(0)"},
    {"time_multiplier", "float", R"(1.0)"},
    {"time_offset", "float", R"(0.0)"},
    {"adaptive_difficulty", "int", R"(1)"},
    {"adaptive_difficulty_up_step", "float", R"(0.01)"},
    {"adaptive_difficulty_down_step", "float", R"(-0.01)"},
    {"adaptive_difficulty_first_down_step", "float", R"(-0.02)"},
    {"adaptive_difficulty_step_max", "float", R"(0.07)"},
    {"adaptive_difficulty_step_min", "float", R"(-0.02)"},
    {"adaptive_difficulty_step_min_per_level", "string", R"("[[50, -0.02], [100, 0]]")"},
    {"tutorial_patterns_max_difficulty", "string", R"("{\"p_1005_1\": 0.04, \"p_513_3\" : 0.04}")"},
    {"override_patterns_difficulty", "string", R"(none)"},
    {"bonus_level_difficulty_max", "float", R"(10.0)"},
    {"shoot_one_bullet_enabled", "int", R"(1)"},
    {"grant_extra_bullet", "int", R"(1)"},
    {"max_bullet_count", "int", R"(0)"},
    {"guns_override_minigun_magazine_size", "int", R"(50)"},
    {"spread_angle_smg", "float", R"(10.0)"},
    {"spread_angle_automatic", "float", R"(10.0)"},
    {"burst_ignore_timescale", "int", R"(1)"},
    {"burst_base_timescale", "float", R"(0.3)"},
    {"override_shot_delay", "string", R"(none)"},
    {"boss_headhshot_multiplier", "float", R"(1.2)"},
    {"barrel_explosion_percentage_damage", "float", R"(20.0)"},
    {"boss_lives", "string", R"("40,45,50,55,60,65,70,75")"},
    {"lose_if_enemy_survives_enabled", "int", R"(0)"},
    {"worlds_structure", "string", R"("{\"worlds\":[{\"world_id\":0,\"structure\":[0,0,0,0,0,0,0,0,0,0,0,0]}]}")"},
    {"override_levels", "string", R"("")"},
    {"available_patterns", "string", R"("{\"bans\":[]}")"},
    {"checkpoint_offset", "string", R"("1")"},
    {"secret_missions_per_world", "int", R"(7)"},
    {"secret_missions_with_checkpoints", "int", R"(1)"},
    {"pattern_randomizer_enabled", "int", R"(0)"},
    {"pattern_randomizer_min", "int", R"(2)"},
    {"pattern_randomizer_max", "int", R"(3)"},
    {"newlg_pattern_count_after_flush", "int", R"(10)"},
    {"newlg_general_patterns", "string",
     R"("p_1000_1, p_1001_1, p_1001_2, p_1001_3, p_1001_4, p_1003_1, p_1004_1, p_1005_1, )"
     R"(p_1006_1, p_1006_2, p_1007_1, p_1008_1, p_1009_1, p_10_1, p_10_2, p_10_3, p_10_4, p_10_5, )"
     R"(p_10_6, p_11_1, p_12_1, p_12_2, p_12_3, p_12_4, p_13_1, p_13_2, p_14_1, p_14_2, p_14_3, )"
     R"(p_15_1, p_16_1, p_3000_1, p_3000_2, p_3000_3, p_3000_4, p_3001_1, p_3001_2, p_3001_3, )"
     R"(p_3001_4, p_3002_1, p_3002_2, p_3003_1, p_3005_1, p_3_1, p_3_2, p_3_3, p_3_4, p_3_5, )"
     R"(p_4000_1, p_4000_10, p_4000_12, p_4000_13, p_4000_15, p_4000_16, p_4000_17, p_4000_18, )"
     R"(p_4000_2, p_4000_20, p_4000_3, p_4000_4, p_4000_7, p_4000_8, p_4000_9, p_4_1, p_4_2, )"
     R"(p_4_3, p_4_4, p_4_5, p_4_6, p_5000_10, p_5000_5, p_5000_6, p_5000_7, p_5000_8, p_5000_9, )"
     R"(p_500_1, p_501_1, p_502_1, p_503_1, p_504_1, p_506_1, p_507_1, p_508_1, p_509_1, p_510_1, )"
     R"(p_511_1, p_511_2, p_512_1, p_512_2, p_513_1, p_513_3, p_514_1, p_514_2, p_515_1, p_5_1, )"
     R"(p_5_2, p_5_3, p_5_4, p_5_5, p_5_6, p_6000_1, p_6000_11, p_6000_2, p_6000_3, p_6000_4, )"
     R"(p_6000_5, p_6000_6, p_6000_7, p_6000_8, p_6_1, p_6_2, p_6_3, p_6_4, p_6_5, p_6_6, p_7_1, )"
     R"(p_7_2, p_7_3, p_7_4, p_7_5, p_8_1, p_8_2, p_8_3, p_8_4, p_8_5, p_9_1, p_9_2, p_9_3, )"
     R"(p_9_4, p_9_5")"},
    {"newlg_new_patterns", "string",
     R"("{\"patterns\": [\"p_3027_1\", \"p_3028_1\", \"p_3029_1\", \"p_3030_1\", \"p_8000_3\", )"
     R"(\"p_3032_1\", \"p_3009_1\", \"p_7000_7\", \"p_3035_1\", \"p_7000_4\", \"p_3024_1\", )"
     R"(\"p_1019_1\", \"p_2000_1\", \"p_3013_1\", \"p_7000_5\", \"p_1021_1\", \"p_3014_1\", )"
     R"(\"p_7000_10\", \"p_3011_1\", \"p_3036_1\", \"p_3022_1\", \"p_7000_2\", \"p_3040_1\", )"
     R"(\"p_3010_1\", \"p_6000_16\", \"p_3031_1\", \"p_2000_3\", \"p_3007_1\", \"p_3037_1\", )"
     R"(\"p_7000_12\", \"p_7000_3\", \"p_3033_1\", \"p_6000_12\", \"p_3012_1\", \"p_3043_1\", )"
     R"(\"p_7000_6\", \"p_7000_9\", \"p_3039_1\", \"p_3042_1\", \"p_7000_13\", \"p_3038_1\", )"
     R"(\"p_7000_1\", \"p_6000_13\", \"p_1002_1\", \"p_1020_1\", \"p_7000_8\", \"p_6000_14\", )"
     R"(\"p_3008_1\", \"p_2000_2\", \"p_3023_1\", \"p_3034_1\", \"p_8000_4\", \"p_7000_11\", )"
     R"(\"p_3025_1\", \"p_7000_16\", \"p_3041_1\", \"p_7000_14\", \"p_2001_5\", \"p_8000_7\"], )"
     R"(\"level_requirement\": 36, \"cooldown_per_level\": \"[[50,3],[100,4],[200,5]]\", )"
     R"(\"cooldown\" : 3}")"},
    {"load_override_first_level", "int", R"(1)"},
    {"bonus_level_size", "int", R"(3)"},
    {"shop_order", "string", R"("0,1")"},
    {"shop_cooldown", "int", R"(4)"},
    {"first_shop_appear_level", "int", R"(6)"},
    {"collectables_rolls", "string",
     R"("[[2,2,2,2,4],[2,4,2,4,2],[4,2,1,2,4],[1,1,4,1,1],[1,1,1,1,1],[1,4,1,4,1],[2,2,4,2,2],)"
     R"([1,2,1,2,1],[2,1,4,1,2],[1,2,4,2,1],[4,2,2,2,4],[2,2,1,2,2],[2,1,1,1,2]]")"},
    {"collectables_requirements", "string", R"("[[1, 0], [2, 20], [3, 100], [4, 7]]")"},
    {"collectable_bonus_patterns", "string", R"("1,2,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19")"},
    {"collectable_puzzle_patterns", "string", R"("2,6,7,8,9,10,18")"},
    {"comics_puzzle_pieces_spawn_min_level", "int", R"(119)"},
    {"comics_puzzle_pieces_spawn_rng", "string", R"("[[2,5],[10,20],[10,15],[15,25]]")"},
    {"gameplay_ready_delay", "float", R"(0.1)"},
    {"missions_appear_delay", "float", R"(0.75)"},
    {"rate_us_level", "int", R"(1)"},
    {"interstitial_min_level", "int", R"(0)"},
    {"interstitial_after_home_restarts", "int", R"(2)"},
    {"vorlixkit_banner_enabled", "int", R"(0)"},
    {"boss_rewarded_video_reward", "int", R"(500)"},
    {"level_complete_boss_no_thanks_delay", "float", R"(3.0)"},
    {"enemy_value_default", "string", R"("5,10,15")"},
    {"enemy_value_boss", "string", R"("100")"},
    {"promo_base_level", "int", R"(31)"},
    {"promo_story_level", "int", R"(125)"},
    {"ui_main_buttons_enabled_level", "int", R"(2)"},
    {"ui_house_enabled_level", "int", R"(10)"},
    {"ui_story_enabled_level", "int", R"(125)"},
    {"ui_main_buttons_story_text_from_level", "int", R"(30)"},
    {"mission_progress_display_enabled", "int", R"(1)"},
    {"coming_soon_gem_reward", "int", R"(50)"},
    {"outfit_progress_enabled", "int", R"(1)"},
    {"outfit_unlock_min", "int", R"(17)"},
    {"outfit_unlock_max", "int", R"(23)"},
    {"outfit_unlock_critical_amount", "int", R"(77)"},
    {"outfit_unlock_init_value", "int", R"(0)"},
    {"outfit_unlock_lose_it_delay", "float", R"(3.0)"},
    {"outfit_unlock_order", "string", R"("5,2,1,6,3,7,4,0")"},
    {"weapon_prices_pistols", "string", R"("250,500,1000,1500,2000,2500,3000,3500")"},
    {"weapon_prices_smgs", "string", R"("500,1000,2000,3000,4000,5000,6000,7000")"},
    {"weapon_prices_supers", "string", R"("10000,15000,20000")"},
    {"weapon_prices_automatic", "string", R"("1250,2500,3750,5000,6250,7500")"},
    {"shop_third_item_enabled", "int", R"(1)"},
    {"gun_shop_new_item_logic_enabled", "int", R"(1)"},
    {"gun_shop_super_first_spawn", "int", R"(2)"},
    {"gun_shop_super_cooldown", "int", R"(3)"},
    {"gun_shop_super_gun_order", "string", R"("301,302,303,304,305,306")"},
    {"gun_shop_super_gun_requirements", "string", R"("0,0,0,1,2,3")"},
    {"gun_shop_automatic_first_spawn", "int", R"(4)"},
    {"gun_shop_automatic_cooldown", "int", R"(3)"},
    {"money_reward_in_gun_shop", "string", R"("250,300,350,400")"},
    {"hammers_reward_in_gun_shop", "string", R"("3,2")"},
    {"gems_reward_in_gun_shop", "string", R"("5,10")"},
    {"case_shop_reward_1", "string", R"("50,75,100,125,150")"},
    {"case_shop_reward_2", "string", R"("100,150,200,250,300")"},
    {"case_shop_reward_3", "string", R"("500,750,1000")"},
    {"case_shop_chances", "string", R"("30,30,17,17,3,3")"},
    {"case_shop_reward_offset", "string", R"("0,0,0,1,0,2,0,1")"},
    {"case_shop_automatic_weapon_chance", "int", R"(50)"},
    {"secret_shop_reward_1", "string", R"("15,20,25")"},
    {"secret_shop_reward_2", "string", R"("20,25,30")"},
    {"secret_shop_reward_3", "string", R"("35,40,45")"},
    {"secret_shop_chances", "string", R"("25,25,15,15,10,10")"},
    {"bonus_shop_reward_keys", "string", R"("1")"},
    {"bonus_shop_reward_dices", "string", R"("1,2,3")"},
    {"bonus_shop_reward_hammers", "string", R"("3,4,5")"},
    {"bonus_shop_chances", "string", R"("20,20,20,20,15,15")"},
    {"bonus_level_predefined_rewards", "string", R"("[[3,2,1],[0],[2,1,3]]")"},
    {"skin_shop_first_cooldown", "int", R"(2)"},
    {"skin_shop_visit_cooldown", "int", R"(3)"},
    {"skin_shop_level_cooldown_rng", "string", R"("2,2")"},
    {"slots_gems_price", "int", R"(10)"},
    {"slots_show_if_cant_unlock", "int", R"(1)"},
    {"slots_free_spin_count", "int", R"(1)"},
    {"slots_multispin_allowed", "int", R"(1)"},
    {"slots_currency_rewards", "string", R"("[[1000,0],[1500,0],[2000,0],[3,1],[4,1],[5,1],[1,2],[2,2],[3,2]]")"},
    {"missions_level_requirement", "int", R"(7)"},
    {"contract_first_missions", "string", R"("[[[0,20,-1,0],[2,5,-1,1],[5,25,-1,2]]]")"},
    {"contract_type_config", "string",
     R"("[[0,25,75,200,1,50,100],[1,-1,1,3,100],[2,10,20,30,1],[3,10,25,50,1,50,100],)"
     R"([4,-1,5,10,1],[5,10,15,30,1,50,100],[6,-1,1,1,1],[7,-1,1,1,1],[8,-1,2,3,1],)"
     R"([9,100,200,300,1,50,100],[10,-1,5,15,20,50],[11,500,1000,2000,1]]")"},
    {"contract_rewards", "string", R"("[[[0,1],[100, 250,500]],[[1,25],[1, 5,10]],[[2,100],[10, 25,50]]]")"},
    {"contract_durations", "string", R"("[8,16]")"},
    {"secret_mission_dice_reward_order", "string", R"("10")"},
    {"we_map_constructions", "string",
     R"("[[[1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0], [5, 10, 15, 20, 25, 30, 35, 40, 45, )"
     R"(50, 75, 100], [25, 10], [2, 2],[1]]]")"},
    {"we_reward_data", "string", R"("[[200,250,300], [15,20,25], [30,35], [1,2,3,4,5,6],[5,10,25]]")"},
    {"we_dice_rolls", "string", R"("[1,2,3,4,5,6,5,4,3,2,1]")"},
    {"we_max_ads_for_dice", "int", R"(2)"},
    {"we_ad_cooldown", "int", R"(1800)"},
    {"we_dice_for_ad", "int", R"(1)"},
    {"we_dice_for_gems", "int", R"(3)"},
    {"we_gems_roll_price", "int", R"(10)"},
    {"we_auto_roll", "int", R"(1)"},
    {"we_cooldown", "int", R"(1)"},
    {"we_use_new_weekly_rewards", "int", R"(1)"},
    {"base_unlock_level", "int", R"(30)"},
    {"base_ad_reward_keys", "int", R"(3)"},
    {"base_ad_reward_hammers", "int", R"(5)"},
    {"base_button_use_hammers", "int", R"(1)"},
    {"base_cooldown_get_hammers", "int", R"(30)"},
    {"base_cooldown_get_keys", "int", R"(30)"},
    {"base_gems_for_hammers_price", "int", R"(100)"},
    {"base_gems_for_hammers_reward", "int", R"(5)"},
    {"base_free_hammers_once", "int", R"(10)"},
    {"room_build_prices", "string",
     R"("[[1,5,3,7,5,3,3,5,7,10],[5,7,5,15,5,7,7,7,15,10],[10,15,7,15,7,7,15,10,20,20],)"
     R"([15,10,10,20,15,10,25,15,20,25],[15,20,20,25,20,30,30,40,15,20]]")"},
    {"room_item_rewards", "string", R"("[[[0,15],[1,20],[2,5],[0,15],[1,20],[2,5],[0,15],[1,20]]]")"},
    {"room_locks_counts", "string", R"("[1,3,6,9,9,9,9,9,9]")"},
    {"room_bonus_config", "string", R"("[[0,100],[1,2],[2,1],[3,5],[3,5],[4,2]]")"},
    {"room_config", "string", R"("[8, 4, 3, 1, 9, 2, 5, 6, 7, 10]")"},
    {"room_basement_req_comic", "int", R"(3)"},
    {"comics_puzzle_piece_ad_reward", "int", R"(3)"},
    {"comics_puzzle_pieces_cooldown", "int", R"(960)"},
    {"comics_prices", "string", R"("3,6,9,12,15,18,20,22,24,26,28,30,32")"},
    {"comics_initial_puzzle_count_min", "int", R"(3)"},
    {"comics_buy_puzzle_price_and_value", "string", R"("500,5")"},
    {"christmas_event_enabled", "int", R"(0)"},
    {"christmas_event_level", "int", R"(1)"},
    {"christmas_event_start_date", "string", R"("12.5")"},
    {"christmas_event_end_date", "string", R"("1.15")"},
    {"christmas_event_duration_days", "int", R"(20)"},
    {"christmas_event_requirements", "string", R"("100,250")"},
    {"christmas_event_gift_chances", "string", R"("20,10")"},
    {"christmas_event_no_blood_with_event_items", "int", R"(1)"},
    {"christmas_event_snowballs_for_enemies", "int", R"(1)"},
    {"christmas_event_snowballs_for_bosses", "int", R"(1)"},
    {"christmas_event_flying_boxes_on_start_enabled", "int", R"(1)"},
    {"bullet_per_enemy_multiplier", "float", R"(1.25)"},
    {"bullet_per_enemy_multiplier_for_first_levels", "float", R"(1.25)"},
    {"boss_bullets", "string", R"("12,12,12,12,12")"},
    {"boss_level_offset", "string", R"("4,7,10")"},
    {"pick_levels_from_config", "int", R"(1)"},
    {"tutorial_patterns", "string", R"("p_3027_1,p_3028_1,p_3029_1,p_3030_1")"},
    {"secret_mission_gem_reward_rng", "string", R"("20,25")"},
    {"slots_min_cash_reward", "int", R"(1000)"},
    {"slots_max_cash_reward", "int", R"(3000)"},
    {"slots_cash_reward_step", "int", R"(250)"},
    {"cloud_timeout", "float", R"(15.0)"},
    {"stones_power_enabled", "int", R"(1)"},
    {"stones_power_cooldown", "string", R"("1,2")"},
    {"promo_min_level", "int", R"(3)"},
};

// The text form of an expected default: "none" is an empty field; otherwise quoted, with \" for
// inner marks.
std::string ExpectedText(const std::string& expected) {
    // Has to come before the loop, which would strip the outer letters and turn none into on.
    if (expected == "none") return "";
    std::string out;
    // Starts at 1 and stops before the last character, which removes the outer marks: "4,7,10" in
    // quotes becomes 4,7,10 without them. Writing i + 1 < size() instead of i < size() - 1 avoids
    // unsigned wrap-around on empty text and keeps expected[i + 1] in range in the body.
    for (std::size_t i = 1; i + 1 < expected.size(); ++i) {
        // Skips just the backslash; the quotation mark after it is copied on the next pass, so
        // {\"p_1005_1\": 0.04 becomes {"p_1005_1": 0.04. A backslash before any other character is
        // copied unchanged, so this is not a general unescape.
        if (expected[i] == '\\' && expected[i + 1] == '"') continue;
        out += expected[i];
    }
    return out;
}

// Reads an empty object into a new record and writes it back out, so the result shows what remains
// when every key is absent. Going through ToJson gives the values the same number and string forms
// as the records they are compared with.
engine::Json Defaults() {
    VorlixKitGameConfig config;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
    // only in a function returning void.
    EXPECT_TRUE(engine::FromJsonText("{}", config));
    return engine::ToJson(config);
}

// Relies on engine::Json iterating in the order the fields were written. With an object sorted by
// name, the first key would be adaptive_difficulty and not taptic_enabled, and the walk would stop
// at once.
TEST(VorlixKitGameConfig, EveryKeyHasItsExpectedDefaultInOrder) {
    const engine::Json record = Defaults();
    // Pins the table's own length. Without it, removing a row together with its field would leave
    // the two sizes equal and pass unnoticed; adding or removing a setting means changing this
    // number too.
    ASSERT_EQ(kExpectedDefaults.size(), 188u);
    // Fatal on purpose: the loop advances field once per row without testing for the end, so equal
    // sizes are what keep it from running past the last entry.
    ASSERT_EQ(record.size(), kExpectedDefaults.size());
    auto field = record.begin();
    for (const Key& key : kExpectedDefaults) {
        // All rows fail on the same source lines, so the key name is attached to tell which one it
        // was.
        SCOPED_TRACE(key.name);
        // Stops at the first mismatch, because one missing or extra key shifts all the later pairs
        // and would bury the cause under follow-on failures.
        ASSERT_EQ(field.key(), key.name) << "declared out of the expected order";
        const engine::Json& value = field.value();
        // Copied into a std::string so that == compares characters; on the const char* itself it
        // would compare addresses.
        const std::string type = key.type;
        if (type == "int") {
            // The stored kind is checked before the value, since get<int>() would quietly convert
            // a float such as 3.0 and hide a field declared with the wrong type.
            ASSERT_TRUE(value.is_number_integer());
            EXPECT_EQ(value.get<int>(), std::stoi(key.expected));
        } else if (type == "float") {
            // Tells 0.0 from 0, so time_offset has to be a floating-point field even though its
            // default is a whole number.
            ASSERT_TRUE(value.is_number_float());
            // Exact equality is right here. Both sides are floats, and a float widened to double
            // for JSON narrows back unchanged. Compared as doubles, 0.07 would fail, because the
            // nearest float to it is not the nearest double.
            EXPECT_EQ(value.get<float>(), std::stof(key.expected));
        } else {
            // Lists and nested JSON in the table are plain text in the record, so a row such as
            // boss_level_offset must be a string and not a JSON array.
            ASSERT_TRUE(value.is_string());
            EXPECT_EQ(value.get<std::string>(), ExpectedText(key.expected));
        }
        // Keeps the iterator paired with the table row. A continue added above this line would
        // skip it and misalign the rest of the walk.
        ++field;
    }
}

// Covers an int, a float, a list in text and a field whose default is none, plus two keys the
// record does not have. One of those holds a number and the other an object, so unknown keys must
// be passed over whatever their value.
TEST(VorlixKitGameConfig, DeliveredKeysOverrideAndTheRestKeepDefaults) {
    // The raw literal leaves \" for the JSON parser, which turns it into a plain quotation mark.
    // The field therefore receives the text {"101": 0.2}, the same text that is written with C++
    // escapes in the expected record below.
    const engine::Json delivered = engine::Json::parse(R"({
        "shop_cooldown": 6,
        "time_multiplier": 0.5,
        "boss_lives": "1,2",
        "override_shot_delay": "{\"101\": 0.2}",
        "no_such_key": 12,
        "another": {"nested": true}
    })");
    // Created before Read so that it is in place when the messages are logged.
    engine::LogCapture log;
    const VorlixKitGameConfig config = VorlixKitGameConfig::Read(delivered);
    // Unknown keys must not raise a warning, and neither must the new boss_lives: 1,2 has two
    // entries against eight in the default, so a different length is acceptable.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Text();

    // Starts from all defaults and replaces four values. Assigning to a key that exists changes it
    // in place and adds no entry, so the final comparison also catches a delivered key that leaked
    // into another field or an unknown one that was kept.
    engine::Json expected = Defaults();
    expected["shop_cooldown"] = 6;
    // 0.5 is exact in both float and double, so the values compare equal. A number such as 0.1
    // would need the f suffix to match a float field, as 0.1f and 0.1 differ once widened.
    expected["time_multiplier"] = 0.5f;
    expected["boss_lives"] = "1,2";
    expected["override_shot_delay"] = "{\"101\": 0.2}";
    EXPECT_EQ(engine::ToJson(config), expected);
}

// Two wrong values and two good ones share one object, with rate_us_level between the bad ones, so
// a rejected field must not stop the others from being read.
TEST(VorlixKitGameConfig, WrongTypesKeepTheirDefaultsAndAreNamed) {
    engine::LogCapture log;
    const VorlixKitGameConfig config = VorlixKitGameConfig::Read(
        engine::Json::parse(R"({"shop_cooldown": "6", "rate_us_level": 3, "boss_lives": 5, "time_offset": 2})"));
    // 4 is the default; 6 would mean that the text "6" had been converted to a number.
    EXPECT_EQ(config.shop_cooldown, 4);
    // The reverse case: the number 5 must not become the text "5".
    EXPECT_EQ(config.boss_lives, "40,45,50,55,60,65,70,75");
    EXPECT_EQ(config.rate_us_level, 3);
    EXPECT_EQ(config.time_offset, 2.0f);  // an integer is a number
    // A wrong type is reported as an error under the key's name, while a string with bad content
    // is a warning in the test below.
    EXPECT_TRUE(log.Contains("shop_cooldown", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("boss_lives", engine::LogLevel::Error));

    // A separate capture keeps this case apart from the messages already gathered in log.
    engine::LogCapture notObject;
    // An array has no keys to read, so the whole record falls back to its defaults instead of
    // failing.
    EXPECT_EQ(engine::ToJson(VorlixKitGameConfig::Read(engine::Json::array({1, 2}))), Defaults());
    // No row of the table is called game_settings; the message names the input as a whole because
    // no single field is at fault.
    EXPECT_TRUE(notObject.Contains("game_settings", engine::LogLevel::Error));
}

// These values are strings, so they pass the type check and are turned down for their content. The
// rule is all or nothing: the readable numbers in a bad list are not kept.
TEST(VorlixKitGameConfig, AMalformedBossLivesListKeepsItsDefaultWithAWarning) {
    // 40,,50 has a gap between two good numbers, and 40;50 begins with a good number but uses the
    // wrong separator, so reading just the leading 40 and accepting it would fail here.
    for (const char* text : {"40,,50", "", "forty", "40;50"}) {
        SCOPED_TRACE(text);
        // Declared inside the loop so that the count of 1 below applies to a single input and does
        // not add up over the passes.
        engine::LogCapture log;
        // The nested braces form a list of one pair whose first item is a string, which the JSON
        // library builds as an object with one key, not as an array.
        const VorlixKitGameConfig config = VorlixKitGameConfig::Read(engine::Json{{"boss_lives", text}});
        // Compared with a freshly built record, so this test need not change when the default list
        // does.
        EXPECT_EQ(config.boss_lives, VorlixKitGameConfig{}.boss_lives);
        // Exactly one: a silent fallback fails, and so does reporting the same list twice.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << log.Text();
        EXPECT_TRUE(log.Contains("boss_lives", engine::LogLevel::Warning));
    }
}

}  // namespace

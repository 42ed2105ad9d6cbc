/*
 * Declares one plain struct whose member initialisers are the built-in defaults, plus a field list
 * that ties the members to JSON keys of the same names. Read starts from a default-constructed
 * record, lets engine::FromJson write the delivered keys over it, and then test-parses boss_lives.
 * The other texts are stored as delivered, so an error inside one of them shows up only where it
 * is parsed. Keys are merged one by one, which matters for fields that belong together: delivering
 * one of a pair leaves the other at its default.
 */
#pragma once
// The remote-configuration record: everything that can be tuned without a new release. The
// publisher SDK delivers it as the object "game_settings"; each key present there overwrites its
// field, absent keys keep the built-in defaults below and unknown keys are ignored. The JSON keys
// are the field names, so the odd spellings stay as delivered.
//
// Forms: int fields are 32-bit, float fields 32-bit; many string fields carry comma lists or JSON
// as text and are read where used (Utilities::Split, QuixUtils::JsonWrap*, Var::ParseJson). The
// game reads the record at each use through VorlixKit::gameConfig() and never writes it.
#include <string>

#include "engine/data/FieldList.h"
#include "engine/data/JsonFwd.h"

// A new setting needs two edits: a member with an initialiser, and its name in ENGINE_FIELDS
// below. Renaming a member also renames its JSON key, so records that use the old key no longer
// reach it. Read checks no ranges: a negative count or a switch value of 2 is stored as delivered,
// and the code that uses the field has to cope with it.
struct VorlixKitGameConfig {
    // ---- settings, effects and performance ----
    int taptic_enabled = 1;
    int taptic_initial_value = 1;
    int blood_enabled = 0;
    int muffle_music_enabled = 1;
    int boss_fight_sound_enabled = 1;
    int weather_enabled = 1;
    int explosive_indicator_enabled = 1;
    int disabling_characters_outside_screen_enabled = 0;
    int dynamic_quality = 1;
    float performance_good_load_time = 12.0f;
    int performance_modify_quality_by_load_time_enabled = 1;
    int performance_kill_tweens = 1;
    int load_configs_async = 1;
    int load_weapons_per_frame = 3;
    int debug_enabled = 0;

    // ---- slow motion and adaptive difficulty ----
    float time_multiplier = 1.0f;
    float time_offset = 0.0f;
    int adaptive_difficulty = 1;
    float adaptive_difficulty_up_step = 0.01f;
    // The downward steps carry their own minus sign, so adding one lowers a value: 0.05 plus -0.01
    // is 0.04. The first down step is twice the regular one by default.
    float adaptive_difficulty_down_step = -0.01f;
    float adaptive_difficulty_first_down_step = -0.02f;
    // Measured in the default steps, 0.07 lies seven up steps above 0, and the minimum of -0.02
    // lies one first down step or two regular ones below it. Changing a step size therefore also
    // changes how many steps fit between the limits.
    float adaptive_difficulty_step_max = 0.07f;
    float adaptive_difficulty_step_min = -0.02f;
    // JSON text holding a list of number pairs, ordered by the first number (50, then 100). The
    // pair for 50 repeats the default of adaptive_difficulty_step_min; the pair for 100 has 0
    // instead.
    std::string adaptive_difficulty_step_min_per_level = "[[50, -0.02], [100, 0]]";
    // JSON text of an object that maps a pattern name to a number. The backslashes belong to the
    // C++ literal only; the stored text has plain quotes. Both names also stand in
    // newlg_general_patterns.
    std::string tutorial_patterns_max_difficulty = "{\"p_1005_1\": 0.04, \"p_513_3\" : 0.04}";
    std::string override_patterns_difficulty;  // none: empty means not set
    float bonus_level_difficulty_max = 10.0f;

    // ---- guns and combat ----
    int shoot_one_bullet_enabled = 1;
    int grant_extra_bullet = 1;
    int max_bullet_count = 0;
    int guns_override_minigun_magazine_size = 50;
    float spread_angle_smg = 10.0f;
    float spread_angle_automatic = 10.0f;
    int burst_ignore_timescale = 1;
    float burst_base_timescale = 0.3f;
    std::string override_shot_delay;  // none: empty means not set
    // The spelling is part of the delivered key. Correcting it here alone would turn that key into
    // an unknown one, and the multiplier would stay at 1.2.
    float boss_headhshot_multiplier = 1.2f;
    float barrel_explosion_percentage_damage = 20.0f;
    // The one text whose contents Read checks. If Utilities::Split throws on the delivered list,
    // the whole list is replaced by this one; its good entries are not kept. The default is put
    // back without a second check, so it must itself remain a plain comma list of integers.
    std::string boss_lives = "40,45,50,55,60,65,70,75";
    int lose_if_enemy_survives_enabled = 0;

    // ---- worlds, levels and patterns ----
    std::string worlds_structure = "{\"worlds\":[{\"world_id\":0,\"structure\":[0,0,0,0,0,0,0,0,0,0,0,0]}]}";
    std::string override_levels = "";
    // An object with a "bans" list, empty by default, rather than a bare list.
    std::string available_patterns = "{\"bans\":[]}";
    // Text although the default is a single number. A delivered value must be quoted as well: a
    // bare 2 has the wrong type for this field and leaves "1" in place, while "2" is taken.
    std::string checkpoint_offset = "1";
    int secret_missions_per_world = 7;
    int secret_missions_with_checkpoints = 1;
    int pattern_randomizer_enabled = 0;
    // Deliver this together with pattern_randomizer_max. Nothing here compares the two, so a
    // record that sets only the minimum to 5 ends up with 5 and the default maximum of 3.
    int pattern_randomizer_min = 2;
    int pattern_randomizer_max = 3;
    int newlg_pattern_count_after_flush = 10;
    // A bare comma list with a blank after each comma, unlike the tight lists elsewhere in this
    // record. The compiler joins the adjacent literals without adding anything, so each line but
    // the last must end in a comma and a blank; without them the end of the first line would fuse
    // with the next into "p_1006_1p_1006_2".
    std::string newlg_general_patterns =
        "p_1000_1, p_1001_1, p_1001_2, p_1001_3, p_1001_4, p_1003_1, p_1004_1, p_1005_1, p_1006_1, "
        "p_1006_2, p_1007_1, p_1008_1, p_1009_1, p_10_1, p_10_2, p_10_3, p_10_4, p_10_5, p_10_6, "
        "p_11_1, p_12_1, p_12_2, p_12_3, p_12_4, p_13_1, p_13_2, p_14_1, p_14_2, p_14_3, p_15_1, "
        "p_16_1, p_3000_1, p_3000_2, p_3000_3, p_3000_4, p_3001_1, p_3001_2, p_3001_3, p_3001_4, "
        "p_3002_1, p_3002_2, p_3003_1, p_3005_1, p_3_1, p_3_2, p_3_3, p_3_4, p_3_5, p_4000_1, "
        "p_4000_10, p_4000_12, p_4000_13, p_4000_15, p_4000_16, p_4000_17, p_4000_18, p_4000_2, "
        "p_4000_20, p_4000_3, p_4000_4, p_4000_7, p_4000_8, p_4000_9, p_4_1, p_4_2, p_4_3, p_4_4, "
        "p_4_5, p_4_6, p_5000_10, p_5000_5, p_5000_6, p_5000_7, p_5000_8, p_5000_9, p_500_1, "
        "p_501_1, p_502_1, p_503_1, p_504_1, p_506_1, p_507_1, p_508_1, p_509_1, p_510_1, p_511_1, "
        "p_511_2, p_512_1, p_512_2, p_513_1, p_513_3, p_514_1, p_514_2, p_515_1, p_5_1, p_5_2, "
        "p_5_3, p_5_4, p_5_5, p_5_6, p_6000_1, p_6000_11, p_6000_2, p_6000_3, p_6000_4, p_6000_5, "
        "p_6000_6, p_6000_7, p_6000_8, p_6_1, p_6_2, p_6_3, p_6_4, p_6_5, p_6_6, p_7_1, p_7_2, "
        "p_7_3, p_7_4, p_7_5, p_8_1, p_8_2, p_8_3, p_8_4, p_8_5, p_9_1, p_9_2, p_9_3, p_9_4, p_9_5";
    // A JSON object, again joined from adjacent literals. Its "cooldown_per_level" value is itself
    // a quoted text that contains a JSON list, so reading the pairs [50,3], [100,4] and [200,5]
    // takes a second parse after the outer one. "level_requirement" and "cooldown" are plain
    // numbers.
    std::string newlg_new_patterns =
        "{\"patterns\": [\"p_3027_1\", \"p_3028_1\", \"p_3029_1\", \"p_3030_1\", \"p_8000_3\", "
        "\"p_3032_1\", \"p_3009_1\", \"p_7000_7\", \"p_3035_1\", \"p_7000_4\", \"p_3024_1\", "
        "\"p_1019_1\", \"p_2000_1\", \"p_3013_1\", \"p_7000_5\", \"p_1021_1\", \"p_3014_1\", "
        "\"p_7000_10\", \"p_3011_1\", \"p_3036_1\", \"p_3022_1\", \"p_7000_2\", \"p_3040_1\", "
        "\"p_3010_1\", \"p_6000_16\", \"p_3031_1\", \"p_2000_3\", \"p_3007_1\", \"p_3037_1\", "
        "\"p_7000_12\", \"p_7000_3\", \"p_3033_1\", \"p_6000_12\", \"p_3012_1\", \"p_3043_1\", "
        "\"p_7000_6\", \"p_7000_9\", \"p_3039_1\", \"p_3042_1\", \"p_7000_13\", \"p_3038_1\", "
        "\"p_7000_1\", \"p_6000_13\", \"p_1002_1\", \"p_1020_1\", \"p_7000_8\", \"p_6000_14\", "
        "\"p_3008_1\", \"p_2000_2\", \"p_3023_1\", \"p_3034_1\", \"p_8000_4\", \"p_7000_11\", "
        "\"p_3025_1\", \"p_7000_16\", \"p_3041_1\", \"p_7000_14\", \"p_2001_5\", \"p_8000_7\"], "
        "\"level_requirement\": 36, \"cooldown_per_level\": \"[[50,3],[100,4],[200,5]]\", "
        "\"cooldown\" : 3}";
    int load_override_first_level = 1;
    int bonus_level_size = 3;
    std::string shop_order = "0,1";
    int shop_cooldown = 4;
    int first_shop_appear_level = 6;
    // Thirteen rows of five numbers, using only 1, 2 and 4. The comma at the end of the first
    // literal is what separates its last row from the first row of the second literal.
    std::string collectables_rolls =
        "[[2,2,2,2,4],[2,4,2,4,2],[4,2,1,2,4],[1,1,4,1,1],[1,1,1,1,1],[1,4,1,4,1],[2,2,4,2,2],"
        "[1,2,1,2,1],[2,1,4,1,2],[1,2,4,2,1],[4,2,2,2,4],[2,2,1,2,2],[2,1,1,1,2]]";
    // Four pairs whose first numbers run from 1 to 4. The second numbers (0, 20, 100, 7) are not
    // in ascending order, so the list cannot be treated as sorted by them.
    std::string collectables_requirements = "[[1, 0], [2, 20], [3, 100], [4, 7]]";
    std::string collectable_bonus_patterns = "1,2,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19";
    // The seven numbers here all occur in collectable_bonus_patterns too. Nothing enforces this,
    // so a record that shortens the other list should be checked against this one.
    std::string collectable_puzzle_patterns = "2,6,7,8,9,10,18";
    int comics_puzzle_pieces_spawn_min_level = 119;
    // Four pairs, each with the smaller number first; neighbouring pairs overlap, as [10,20] and
    // [10,15] do.
    std::string comics_puzzle_pieces_spawn_rng = "[[2,5],[10,20],[10,15],[15,25]]";

    // ---- level flow, adverts and prompts ----
    float gameplay_ready_delay = 0.1f;
    float missions_appear_delay = 0.75f;
    int rate_us_level = 1;
    int interstitial_min_level = 0;
    int interstitial_after_home_restarts = 2;
    int vorlixkit_banner_enabled = 0;
    int boss_rewarded_video_reward = 500;
    float level_complete_boss_no_thanks_delay = 3.0f;
    std::string enemy_value_default = "5,10,15";
    // A one-entry list in the same text form as enemy_value_default, so it needs quotes even when
    // it holds a single number.
    std::string enemy_value_boss = "100";
    int promo_base_level = 31;
    // Has the same default as ui_story_enabled_level, but the two are separate keys: moving one to
    // another level leaves the other at 125.
    int promo_story_level = 125;
    int ui_main_buttons_enabled_level = 2;
    int ui_house_enabled_level = 10;
    int ui_story_enabled_level = 125;
    int ui_main_buttons_story_text_from_level = 30;
    int mission_progress_display_enabled = 1;
    int coming_soon_gem_reward = 50;

    // ---- outfit unlock ----
    int outfit_progress_enabled = 1;
    // The lower end of a pair with outfit_unlock_max. They are merged separately, so a minimum
    // delivered above 23 without a new maximum leaves the pair reversed.
    int outfit_unlock_min = 17;
    int outfit_unlock_max = 23;
    // At the defaults this and outfit_unlock_max add up to exactly 100 (77 + 23). Changing either
    // one alone breaks that sum.
    int outfit_unlock_critical_amount = 77;
    int outfit_unlock_init_value = 0;
    float outfit_unlock_lose_it_delay = 3.0f;
    // Holds each number from 0 to 7 once. Read does not look for gaps or repeats in a delivered
    // order.
    std::string outfit_unlock_order = "5,2,1,6,3,7,4,0";

    // ---- gun shop, chance rooms, secret and bonus shops, skin machine ----
    std::string weapon_prices_pistols = "250,500,1000,1500,2000,2500,3000,3500";
    std::string weapon_prices_smgs = "500,1000,2000,3000,4000,5000,6000,7000";
    std::string weapon_prices_supers = "10000,15000,20000";
    std::string weapon_prices_automatic = "1250,2500,3750,5000,6250,7500";
    int shop_third_item_enabled = 1;
    int gun_shop_new_item_logic_enabled = 1;
    int gun_shop_super_first_spawn = 2;
    int gun_shop_super_cooldown = 3;
    std::string gun_shop_super_gun_order = "301,302,303,304,305,306";
    // Six entries, as many as gun_shop_super_gun_order has. If the two are matched by position,
    // 304 goes with 1 and 306 with 3, so a record that lengthens one list should lengthen the
    // other.
    std::string gun_shop_super_gun_requirements = "0,0,0,1,2,3";
    int gun_shop_automatic_first_spawn = 4;
    int gun_shop_automatic_cooldown = 3;
    std::string money_reward_in_gun_shop = "250,300,350,400";
    std::string hammers_reward_in_gun_shop = "3,2";
    std::string gems_reward_in_gun_shop = "5,10";
    std::string case_shop_reward_1 = "50,75,100,125,150";
    std::string case_shop_reward_2 = "100,150,200,250,300";
    std::string case_shop_reward_3 = "500,750,1000";
    // Six numbers in equal pairs that add up to 100: 30+30+17+17+3+3. The secret_shop_chances
    // default has the same shape and the same total.
    std::string case_shop_chances = "30,30,17,17,3,3";
    std::string case_shop_reward_offset = "0,0,0,1,0,2,0,1";
    int case_shop_automatic_weapon_chance = 50;
    std::string secret_shop_reward_1 = "15,20,25";
    std::string secret_shop_reward_2 = "20,25,30";
    std::string secret_shop_reward_3 = "35,40,45";
    std::string secret_shop_chances = "25,25,15,15,10,10";
    std::string bonus_shop_reward_keys = "1";
    std::string bonus_shop_reward_dices = "1,2,3";
    std::string bonus_shop_reward_hammers = "3,4,5";
    // These six add up to 110, while the case and secret shop lists add up to 100, so a total of
    // 100 is not a rule that holds for the chance lists.
    std::string bonus_shop_chances = "20,20,20,20,15,15";
    // The inner lists may differ in length: the middle one has a single entry, the others have
    // three.
    std::string bonus_level_predefined_rewards = "[[3,2,1],[0],[2,1,3]]";
    int skin_shop_first_cooldown = 2;
    int skin_shop_visit_cooldown = 3;
    // Both numbers are equal by default, so a range read from them has no spread and gives 2.
    std::string skin_shop_level_cooldown_rng = "2,2";
    int slots_gems_price = 10;
    int slots_show_if_cant_unlock = 1;
    int slots_free_spin_count = 1;
    int slots_multispin_allowed = 1;
    // Nine pairs in three groups of three; the second number (0, 1 or 2) marks the group, and the
    // first rises within it.
    std::string slots_currency_rewards = "[[1000,0],[1500,0],[2000,0],[3,1],[4,1],[5,1],[1,2],[2,2],[3,2]]";

    // ---- missions and secret missions ----
    int missions_level_requirement = 7;
    // Nested three deep: the outer list holds one set, and the set holds three rows of four
    // numbers. The last number of the rows counts 0, 1, 2.
    std::string contract_first_missions = "[[[0,20,-1,0],[2,5,-1,1],[5,25,-1,2]]]";
    // Twelve rows whose first numbers run from 0 to 11 in order. Row lengths vary from five to
    // seven numbers, so the length has to be checked before a sixth or seventh number is read.
    // Several rows have -1 in second place.
    std::string contract_type_config =
        "[[0,25,75,200,1,50,100],[1,-1,1,3,100],[2,10,20,30,1],[3,10,25,50,1,50,100],[4,-1,5,10,1],"
        "[5,10,15,30,1,50,100],[6,-1,1,1,1],[7,-1,1,1,1],[8,-1,2,3,1],[9,100,200,300,1,50,100],"
        "[10,-1,5,15,20,50],[11,500,1000,2000,1]]";
    // Three entries, each made of a pair and a list of three rising numbers, such as [0,1] with
    // 100, 250 and 500.
    std::string contract_rewards = "[[[0,1],[100, 250,500]],[[1,25],[1, 5,10]],[[2,100],[10, 25,50]]]";
    // A list with JSON brackets, unlike bare lists such as boss_lives. A delivered value should
    // keep the form of the default it replaces, since Read does not convert between the two.
    std::string contract_durations = "[8,16]";
    std::string secret_mission_dice_reward_order = "10";

    // ---- weekly board game ----
    std::string we_map_constructions =
        "[[[1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0], [5, 10, 15, 20, 25, 30, 35, 40, 45, "
        "50, 75, 100], [25, 10], [2, 2],[1]]]";
    // Five lists of unequal length (3, 3, 2, 6 and 3), so each needs its own bounds.
    std::string we_reward_data = "[[200,250,300], [15,20,25], [30,35], [1,2,3,4,5,6],[5,10,25]]";
    // Eleven numbers that add up to 36. They match the number of ways two dice can give the totals
    // 2 to 12, from one way for 2, through six for 7, back to one for 12.
    std::string we_dice_rolls = "[1,2,3,4,5,6,5,4,3,2,1]";
    int we_max_ads_for_dice = 2;
    int we_ad_cooldown = 1800;
    int we_dice_for_ad = 1;
    int we_dice_for_gems = 3;
    int we_gems_roll_price = 10;
    int we_auto_roll = 1;
    int we_cooldown = 1;
    int we_use_new_weekly_rewards = 1;

    // ---- base ----
    int base_unlock_level = 30;
    int base_ad_reward_keys = 3;
    int base_ad_reward_hammers = 5;
    int base_button_use_hammers = 1;
    int base_cooldown_get_hammers = 30;
    int base_cooldown_get_keys = 30;
    // Together with base_gems_for_hammers_reward this sets the rate: 100 for 5 is 20 apiece.
    // Changing only one of the two changes the rate.
    int base_gems_for_hammers_price = 100;
    int base_gems_for_hammers_reward = 5;
    int base_free_hammers_once = 10;
    // Five rows of ten numbers. The first literal ends in a comma after its third row, which keeps
    // the joined text valid JSON.
    std::string room_build_prices =
        "[[1,5,3,7,5,3,3,5,7,10],[5,7,5,15,5,7,7,7,15,10],[10,15,7,15,7,7,15,10,20,20],"
        "[15,10,10,20,15,10,25,15,20,25],[15,20,20,25,20,30,30,40,15,20]]";
    // One inner list of eight pairs that repeats [0,15], [1,20], [2,5]; it stops after the second
    // pair of the third round.
    std::string room_item_rewards = "[[[0,15],[1,20],[2,5],[0,15],[1,20],[2,5],[0,15],[1,20]]]";
    // Nine numbers that never fall, levelling off at 9 from the fourth on. room_config has ten
    // entries, so the two lists cannot be walked with one shared bound.
    std::string room_locks_counts = "[1,3,6,9,9,9,9,9,9]";
    // The first number is not a unique key: [3,5] stands twice. Loading the pairs into a map keyed
    // by it would lose an entry.
    std::string room_bonus_config = "[[0,100],[1,2],[2,1],[3,5],[3,5],[4,2]]";
    // Holds each number from 1 to 10 once, in a custom order.
    std::string room_config = "[8, 4, 3, 1, 9, 2, 5, 6, 7, 10]";
    int room_basement_req_comic = 3;

    // ---- story comics ----
    int comics_puzzle_piece_ad_reward = 3;
    int comics_puzzle_pieces_cooldown = 960;
    // Thirteen rising numbers, in steps of 3 up to 18 and steps of 2 after that.
    std::string comics_prices = "3,6,9,12,15,18,20,22,24,26,28,30,32";
    int comics_initial_puzzle_count_min = 3;
    // Two numbers packed into one text, so they are replaced together and cannot get out of step
    // as separately delivered keys can.
    std::string comics_buy_puzzle_price_and_value = "500,5";

    // ---- winter event ----
    int christmas_event_enabled = 0;
    int christmas_event_level = 1;
    // Both dates are text, not floats. As text "1.10" and "1.1" stay different; as numbers they
    // would be equal.
    std::string christmas_event_start_date = "12.5";
    std::string christmas_event_end_date = "1.15";
    int christmas_event_duration_days = 20;
    std::string christmas_event_requirements = "100,250";
    // Two entries, like christmas_event_requirements. The two keys are delivered separately, so
    // their lengths can drift apart.
    std::string christmas_event_gift_chances = "20,10";
    int christmas_event_no_blood_with_event_items = 1;
    int christmas_event_snowballs_for_enemies = 1;
    int christmas_event_snowballs_for_bosses = 1;
    int christmas_event_flying_boxes_on_start_enabled = 1;

    // ---- carried: read by nothing, kept for delivered records ----
    float bullet_per_enemy_multiplier = 1.25f;
    float bullet_per_enemy_multiplier_for_first_levels = 1.25f;
    std::string boss_bullets = "12,12,12,12,12";
    std::string boss_level_offset = "4,7,10";
    int pick_levels_from_config = 1;
    std::string tutorial_patterns = "p_3027_1,p_3028_1,p_3029_1,p_3030_1";
    std::string secret_mission_gem_reward_rng = "20,25";
    int slots_min_cash_reward = 1000;
    int slots_max_cash_reward = 3000;
    int slots_cash_reward_step = 250;
    float cloud_timeout = 15.0f;
    int stones_power_enabled = 1;
    std::string stones_power_cooldown = "1,2";
    int promo_min_level = 3;

    // Reads a delivered "game_settings" object over the defaults. A value of the wrong type keeps
    // that key's default and is logged with the key; anything but an object gives the defaults.
    static VorlixKitGameConfig Read(const engine::Json& gameSettings);

    // Names the members in the order they are declared, which makes a missing one easier to spot.
    // A member left out here keeps its default whatever is delivered, and its key is passed over
    // as unknown, without an error.
    ENGINE_FIELDS(taptic_enabled, taptic_initial_value, blood_enabled, muffle_music_enabled,
        boss_fight_sound_enabled, weather_enabled, explosive_indicator_enabled,
        disabling_characters_outside_screen_enabled, dynamic_quality, performance_good_load_time,
        performance_modify_quality_by_load_time_enabled, performance_kill_tweens, load_configs_async,
        load_weapons_per_frame, debug_enabled, time_multiplier, time_offset, adaptive_difficulty,
        adaptive_difficulty_up_step, adaptive_difficulty_down_step, adaptive_difficulty_first_down_step,
        adaptive_difficulty_step_max, adaptive_difficulty_step_min, adaptive_difficulty_step_min_per_level,
        tutorial_patterns_max_difficulty, override_patterns_difficulty, bonus_level_difficulty_max,
        shoot_one_bullet_enabled, grant_extra_bullet, max_bullet_count, guns_override_minigun_magazine_size,
        spread_angle_smg, spread_angle_automatic, burst_ignore_timescale, burst_base_timescale,
        override_shot_delay, boss_headhshot_multiplier, barrel_explosion_percentage_damage, boss_lives,
        lose_if_enemy_survives_enabled, worlds_structure, override_levels, available_patterns,
        checkpoint_offset, secret_missions_per_world, secret_missions_with_checkpoints,
        pattern_randomizer_enabled, pattern_randomizer_min, pattern_randomizer_max,
        newlg_pattern_count_after_flush, newlg_general_patterns, newlg_new_patterns,
        load_override_first_level, bonus_level_size, shop_order, shop_cooldown, first_shop_appear_level,
        collectables_rolls, collectables_requirements, collectable_bonus_patterns,
        collectable_puzzle_patterns, comics_puzzle_pieces_spawn_min_level, comics_puzzle_pieces_spawn_rng,
        gameplay_ready_delay, missions_appear_delay, rate_us_level, interstitial_min_level,
        interstitial_after_home_restarts, vorlixkit_banner_enabled, boss_rewarded_video_reward,
        level_complete_boss_no_thanks_delay, enemy_value_default, enemy_value_boss, promo_base_level,
        promo_story_level, ui_main_buttons_enabled_level, ui_house_enabled_level, ui_story_enabled_level,
        ui_main_buttons_story_text_from_level, mission_progress_display_enabled, coming_soon_gem_reward,
        outfit_progress_enabled, outfit_unlock_min, outfit_unlock_max, outfit_unlock_critical_amount,
        outfit_unlock_init_value, outfit_unlock_lose_it_delay, outfit_unlock_order, weapon_prices_pistols,
        weapon_prices_smgs, weapon_prices_supers, weapon_prices_automatic, shop_third_item_enabled,
        gun_shop_new_item_logic_enabled, gun_shop_super_first_spawn, gun_shop_super_cooldown,
        gun_shop_super_gun_order, gun_shop_super_gun_requirements, gun_shop_automatic_first_spawn,
        gun_shop_automatic_cooldown, money_reward_in_gun_shop, hammers_reward_in_gun_shop,
        gems_reward_in_gun_shop, case_shop_reward_1, case_shop_reward_2, case_shop_reward_3,
        case_shop_chances, case_shop_reward_offset, case_shop_automatic_weapon_chance, secret_shop_reward_1,
        secret_shop_reward_2, secret_shop_reward_3, secret_shop_chances, bonus_shop_reward_keys,
        bonus_shop_reward_dices, bonus_shop_reward_hammers, bonus_shop_chances,
        bonus_level_predefined_rewards, skin_shop_first_cooldown, skin_shop_visit_cooldown,
        skin_shop_level_cooldown_rng, slots_gems_price, slots_show_if_cant_unlock, slots_free_spin_count,
        slots_multispin_allowed, slots_currency_rewards, missions_level_requirement, contract_first_missions,
        contract_type_config, contract_rewards, contract_durations, secret_mission_dice_reward_order,
        we_map_constructions, we_reward_data, we_dice_rolls, we_max_ads_for_dice, we_ad_cooldown,
        we_dice_for_ad, we_dice_for_gems, we_gems_roll_price, we_auto_roll, we_cooldown,
        we_use_new_weekly_rewards, base_unlock_level, base_ad_reward_keys, base_ad_reward_hammers,
        base_button_use_hammers, base_cooldown_get_hammers, base_cooldown_get_keys,
        base_gems_for_hammers_price, base_gems_for_hammers_reward, base_free_hammers_once, room_build_prices,
        room_item_rewards, room_locks_counts, room_bonus_config, room_config, room_basement_req_comic,
        comics_puzzle_piece_ad_reward, comics_puzzle_pieces_cooldown, comics_prices,
        comics_initial_puzzle_count_min, comics_buy_puzzle_price_and_value, christmas_event_enabled,
        christmas_event_level, christmas_event_start_date, christmas_event_end_date,
        christmas_event_duration_days, christmas_event_requirements, christmas_event_gift_chances,
        christmas_event_no_blood_with_event_items, christmas_event_snowballs_for_enemies,
        christmas_event_snowballs_for_bosses, christmas_event_flying_boxes_on_start_enabled,
        bullet_per_enemy_multiplier, bullet_per_enemy_multiplier_for_first_levels, boss_bullets,
        boss_level_offset, pick_levels_from_config, tutorial_patterns, secret_mission_gem_reward_rng,
        slots_min_cash_reward, slots_max_cash_reward, slots_cash_reward_step, cloud_timeout,
        stones_power_enabled, stones_power_cooldown, promo_min_level)
};

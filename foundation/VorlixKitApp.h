#pragma once
// Starts the publisher SDK before the first scene, and names the advert placements that callers
// pass as `place`. Only the application key is passed, and it comes from the settings
// (SLOWMO_SDK_APP_KEY or the --sdk-config file), empty when none is set; no key is kept here.
#include <string>

class VorlixKitApp {
public:
    static inline bool notificationsEnabled = true;

    static constexpr const char* AD_REWARDED_SKIP_LEVEL = "ad_rewarded_skip_level";
    static constexpr const char* AD_REWARDED_UNLOCK_OUTFIT = "ad_rewarded_unlock_outfit";
    static constexpr const char* AD_REWARDED_BUY_WEAPON = "ad_rewarded_buy_weapon";
    static constexpr const char* AD_REWARDED_CLAIM_X5 = "ad_rewarded_claim_x5";
    static constexpr const char* AD_REWARDED_FIRST_SUITCASE = "ad_rewarded_first_suitcase";
    static constexpr const char* AD_REWARDED_SECOND_SUITCASE = "ad_rewarded_second_suitcase";
    static constexpr const char* AD_REWARDED_FIRST_SECRET_SUITCASE = "ad_rewarded_first_secret_suitcase";
    static constexpr const char* AD_REWARDED_SECOND_SECRET_SUITCASE = "ad_rewarded_second_secret_suitcase";
    static constexpr const char* AD_REWARDED_GUN_SHOP_MONEY = "ad_rewarded_gun_shop_money";
    static constexpr const char* AD_REWARDED_GUN_SHOP_HAMMERS = "ad_rewarded_gun_shop_hammers";
    static constexpr const char* AD_REWARDED_GUN_SHOP_GEMS = "ad_rewarded_gun_shop_gems";
    static constexpr const char* AD_REWARDED_WEEKLYEVENT_DICE = "ad_rewarded_weeklyevent_dice";
    static constexpr const char* AD_REWARDED_BASE_GET_KEYS = "ad_rewarded_base_get_keys";
    static constexpr const char* AD_REWARDED_BASE_GET_HAMMERS = "ad_rewarded_base_get_hammers";
    static constexpr const char* AD_REWARDED_FIRST_BONUS_BALOON = "ad_rewarded_first_bonus_baloon";
    static constexpr const char* AD_REWARDED_SECOND_BONUS_BALOON = "ad_rewarded_second_bonus_baloon";
    static constexpr const char* AD_REWARDED_COMICS_GET_PUZZLE_PIECES = "ad_rewarded_comics_get_puzzle_pieces";
    static constexpr const char* AD_INTERSTITIAL_LEVEL_FAILED = "ad_interstitial_level_failed";
    static constexpr const char* AD_INTERSTITIAL_LEVEL_COMPLETED = "ad_interstitial_level_completed";
    static constexpr const char* AD_INTERSTITIAL_CHECKPOINT = "ad_interstitial_checkpoint";
    static constexpr const char* AD_INTERSTITIAL_RESTART_BUTTON = "ad_interstitial_restart_button";
    static constexpr const char* AD_INTERSTITIAL_NEXT_BUTTON = "ad_interstitial_next_button";
    static constexpr const char* AD_INTERSTITIAL_PAUSE_HOME = "ad_interstitial_pause_home";
    static constexpr const char* AD_INTERSTITIAL_BASE_EXIT = "ad_interstitial_base_exit";

    // Once per process, before the first scene loads (the program's start-up calls it): builds
    // the start record with its defaults and the application key, and starts the SDK. Later
    // calls do nothing.
    static void init();
    // The game's built-in texts ({"English": {key: text}}), which the SDK answers lookups from.
    static constexpr const char* kTextsPath = "Data/Texts";
    static void AddBuiltInTexts();

    // The application key of the settings; empty when none is set.
    static std::string AppKey();
    // Back to "not started", with notifications on (the folder's statics reset).
    static void ResetStatics() {
        started_ = false;
        notificationsEnabled = true;
    }

private:
    static inline bool started_ = false;
};

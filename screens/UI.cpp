/*
 * Turns panel and header ids into text for log messages and analytics. The strings are written out
 * by hand, so a new enumerator needs a case here as well, or it is reported as a bare number.
 */
#include "screens/UI.h"

#include <cctype>

// The switch has no default, which lets a compiler that checks enum switches point out an id
// without a case.
std::string EnumName(UI id) {
    switch (id) {
        case UI::Invalid: return "Invalid";
        case UI::Gameplay: return "Gameplay";
        case UI::Chest: return "Chest";
        case UI::Tutorial: return "Tutorial";
        case UI::LevelComplete: return "LevelComplete";
        case UI::AndroidRateUs: return "AndroidRateUs";
        case UI::Customize: return "Customize";
        case UI::ChestRoom: return "ChestRoom";
        case UI::QuitGame: return "QuitGame";
        case UI::GameOver: return "GameOver";
        case UI::Settings: return "Settings";
        case UI::Pause: return "Pause";
        case UI::Back: return "Back";
        case UI::Unlock: return "Unlock";
        case UI::Shop: return "Shop";
        case UI::Outfits: return "Outfits";
        case UI::CheckConnection: return "CheckConnection";
        case UI::WeeklyEvent: return "WeeklyEvent";
        case UI::Contracts: return "Contracts";
        case UI::SecretLevelComplete: return "SecretLevelComplete";
        case UI::Slots: return "Slots";
        case UI::SecretShop: return "SecretShop";
        case UI::ComingSoon: return "ComingSoon";
        case UI::Base: return "Base";
        case UI::BonusShop: return "BonusShop";
        case UI::Story: return "Story";
        case UI::BasePromo: return "BasePromo";
        case UI::StoryPromo: return "StoryPromo";
        case UI::ChristmasEvent: return "ChristmasEvent";
        case UI::ChristmasUnlockPromo: return "ChristmasUnlockPromo";
    }
    // Reached by a value with no case: 23, which is unassigned, gives "23".
    return std::to_string(std::int32_t(id));
}

std::string EnumName(Headers id) {
    switch (id) {
        case Headers::Money: return "Money";
        case Headers::Level: return "Level";
        case Headers::Hostage: return "Hostage";
        case Headers::BossEntrance: return "BossEntrance";
        case Headers::BossHealth: return "BossHealth";
        case Headers::NewWorld: return "NewWorld";
    }
    return std::to_string(std::int32_t(id));
}

// LevelComplete becomes "levelcomplete", with no separator between the words. Changing a string in
// EnumName therefore also changes the screen name that analytics receives.
std::string ScreenName(UI id) {
    std::string name = EnumName(id);
    // std::tolower is undefined for negative values other than EOF, hence the cast through
    // unsigned char.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

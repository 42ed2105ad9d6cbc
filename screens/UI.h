#pragma once
// The ids of the panels (UI) and of the headers (Headers). A panel id's name, lower-cased, is the
// screen name sent to analytics when the panel is shown. Numbers not listed are unassigned.
#include <cstdint>
#include <string>
#include <string_view>

enum class UI : std::int32_t {
    Invalid = 0,
    Gameplay = 1,
    Chest = 2,
    Tutorial = 3,
    LevelComplete = 4,
    AndroidRateUs = 5,
    Customize = 6,
    ChestRoom = 7,
    QuitGame = 8,
    GameOver = 9,
    Settings = 10,
    Pause = 11,
    Back = 12,
    Unlock = 13,
    Shop = 14,
    Outfits = 15,
    CheckConnection = 16,
    WeeklyEvent = 17,
    Contracts = 18,
    SecretLevelComplete = 19,
    Slots = 20,
    SecretShop = 21,
    ComingSoon = 22,
    Base = 24,
    BonusShop = 25,
    Story = 31,
    BasePromo = 33,
    StoryPromo = 34,
    ChristmasEvent = 37,
    ChristmasUnlockPromo = 38,
};

enum class Headers : std::int32_t {
    Money = 0,
    Level = 1,
    Hostage = 2,
    BossEntrance = 3,
    BossHealth = 4,
    NewWorld = 5,
};

// The member's name; the number as text for an unassigned value.
std::string EnumName(UI id);
std::string EnumName(Headers id);
// EnumName lower-cased: the analytics screen name.
std::string ScreenName(UI id);

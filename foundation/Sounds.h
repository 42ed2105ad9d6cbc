#pragma once
// The catalogue of named sound effects that the screens and the game play, held by the resource
// catalogue (GameResources::sounds). Each field names its effect's sound asset by resource path;
// empty until that sound exists, and an empty one plays nothing.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Fields.h"

class Sounds {
public:
    std::string moneyCount;
    std::string counterCash;
    std::string counterGems;
    std::string counterKeys;
    std::string counterHammers;
    std::string SpawnCashOrGems;
    std::string counterPuzzle;
    std::string spawnPuzzle;
    std::string moneyCountBleep;
    std::string moneyCounted;
    std::string uiShellsCount;
    std::string gameOverUi;
    std::string percentToSkin;
    std::string UiPopupSkinUnlocked;
    std::string bossFight;
    std::string addonBossFight;
    std::string bossKillEffectSound;
    std::string bossKillDeathVoice;
    std::string customiseOpen;
    std::string customiseClose;
    std::string changeWeaponSkin;
    std::string TabSwitch;
    std::string ShopSelect;
    std::string caseShopOpen;
    std::string caseShopClose;
    std::string balloonShopOpen;
    std::string caseOpen;
    std::string balloonOpen;
    std::string buySound;
    std::string noCashSound;
    std::string gunShopOpen;
    std::string gunShopClose;
    std::string outfitsOpen;
    std::string outfitsSelect;
    std::string outfitWin;
    std::string outfitClaim;
    std::string boardAppear;
    std::string closeDiceGame;
    std::string rollDiceSound;
    std::string diceRewardCash;
    std::string diceRewardGems;
    std::string diceTileLand;
    std::string diceNumberFlash;
    std::string diceLapComplete;
    std::string dice25LapComplete;
    std::string rewardGunPopup;
    std::string rewardGemsPopup;
    std::string rewardCashPopup;
    std::string rewardCharSkinPopup;
    std::string rewardCHammersPopup;
    std::string rewardKeysPopup;
    std::string diceCount;
    std::string phoneShow;
    std::string phoneHide;
    std::string contractsClaim;
    std::string slotsShow;
    std::string slotsHide;
    std::string slotsSpin;
    std::string comingSoonOpenClose;
    std::string baseBuildItemButton;
    std::string baseBuildItemSuccess;
    std::string baseOpen;
    std::string baseClose;
    std::string baseLockOpen;
    std::string baseDoorOpen;
    std::string baseLockNeg;
    std::string baseNoHammers;
    std::string baseZoomIn;
    std::string baseZoomOut;
    std::string baseInfoIn;
    std::string baseInfoOut;
    std::string collectibleReach;
    std::string shopButtonSlideIn;
    std::string shopButtonSlideOut;
    std::string explosionRocket;
    std::string comicsPageUnlock;
    std::string comicsShow;
    std::string comicsHide;
    std::string comicsPressLocked;
    std::string comicsPressUnlocked;
    std::string comicsPageScrollEnd;
    std::string comicsUIScrollEnd;
    std::string comicsBackButton;
    std::string comicsZoomIn;
    std::string comicsZoomOut;
    std::string christmasPopup;
    std::string christmasPopupAddon;
    std::string becomesClaimable;
    ENGINE_FIELDS(moneyCount, counterCash, counterGems, counterKeys, counterHammers, SpawnCashOrGems,
                  counterPuzzle, spawnPuzzle, moneyCountBleep, moneyCounted, uiShellsCount, gameOverUi,
                  percentToSkin, UiPopupSkinUnlocked, bossFight, addonBossFight, bossKillEffectSound,
                  bossKillDeathVoice, customiseOpen, customiseClose, changeWeaponSkin, TabSwitch, ShopSelect,
                  caseShopOpen, caseShopClose, balloonShopOpen, caseOpen, balloonOpen, buySound, noCashSound,
                  gunShopOpen, gunShopClose, outfitsOpen, outfitsSelect, outfitWin, outfitClaim, boardAppear,
                  closeDiceGame, rollDiceSound, diceRewardCash, diceRewardGems, diceTileLand, diceNumberFlash,
                  diceLapComplete, dice25LapComplete, rewardGunPopup, rewardGemsPopup, rewardCashPopup,
                  rewardCharSkinPopup, rewardCHammersPopup, rewardKeysPopup, diceCount, phoneShow, phoneHide,
                  contractsClaim, slotsShow, slotsHide, slotsSpin, comingSoonOpenClose, baseBuildItemButton,
                  baseBuildItemSuccess, baseOpen, baseClose, baseLockOpen, baseDoorOpen, baseLockNeg,
                  baseNoHammers, baseZoomIn, baseZoomOut, baseInfoIn, baseInfoOut, collectibleReach,
                  shopButtonSlideIn, shopButtonSlideOut, explosionRocket, comicsPageUnlock, comicsShow,
                  comicsHide, comicsPressLocked, comicsPressUnlocked, comicsPageScrollEnd, comicsUIScrollEnd,
                  comicsBackButton, comicsZoomIn, comicsZoomOut, christmasPopup, christmasPopupAddon,
                  becomesClaimable)

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<Sounds> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
};

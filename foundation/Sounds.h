/*
 * Gathers shared pointers to sound effects in one record that the generic field code can fill by
 * name. LoadFromFile builds the record; while it is read, the field traits of a SoundEffect
 * pointer turn each stored resource path into an effect. Playback stays with SoundEffect: a caller
 * picks a field and calls Play on it, and the delay, concurrency limit and clip choice are those
 * of that effect.
 */
#pragma once
// The catalogue of named sound effects that the screens and the game play, held by the resource
// catalogue (GameResources::sounds). Each field names its effect's asset by resource path; an
// empty or missing one (warned at load) plays nothing.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/FieldList.h"
#include "foundation/SoundEffect.h"

// Copying a Sounds copies the pointers, not the effects, so both copies act on the same
// lastPlayTime, lastIndex and limits.
class Sounds {
public:
    // Like the fields after it, null until a load fills it, so code that may run on a default-made
    // Sounds must test the pointer before calling through it. The pointer shares ownership: the
    // effect lives at least as long as this record points to it.
    std::shared_ptr<SoundEffect> moneyCount;
    // The delay is kept per effect object, not per field. If this field and counterGems pointed to
    // one object with minDelay 0.1, a play through one 0.04 s after a play through the other would
    // be dropped; with two objects, neither holds back the other.
    std::shared_ptr<SoundEffect> counterCash;
    std::shared_ptr<SoundEffect> counterGems;
    std::shared_ptr<SoundEffect> counterKeys;
    std::shared_ptr<SoundEffect> counterHammers;
    // The capital first letter is part of the name handed to ENGINE_FIELDS, as it is for
    // UiPopupSkinUnlocked, TabSwitch and ShopSelect. Changing the spelling here also changes the
    // key looked up in the asset, so code and asset have to change together.
    std::shared_ptr<SoundEffect> SpawnCashOrGems;
    std::shared_ptr<SoundEffect> counterPuzzle;
    std::shared_ptr<SoundEffect> spawnPuzzle;
    std::shared_ptr<SoundEffect> moneyCountBleep;
    std::shared_ptr<SoundEffect> moneyCounted;
    std::shared_ptr<SoundEffect> uiShellsCount;
    std::shared_ptr<SoundEffect> gameOverUi;
    std::shared_ptr<SoundEffect> percentToSkin;
    std::shared_ptr<SoundEffect> UiPopupSkinUnlocked;
    // A separate effect from addonBossFight, with its own volume, mixer group and list of
    // handed-out sources; maxConcurrentSounds on one does not count the sources of the other.
    std::shared_ptr<SoundEffect> bossFight;
    std::shared_ptr<SoundEffect> addonBossFight;
    std::shared_ptr<SoundEffect> bossKillEffectSound;
    std::shared_ptr<SoundEffect> bossKillDeathVoice;
    std::shared_ptr<SoundEffect> customiseOpen;
    std::shared_ptr<SoundEffect> customiseClose;
    std::shared_ptr<SoundEffect> changeWeaponSkin;
    std::shared_ptr<SoundEffect> TabSwitch;
    std::shared_ptr<SoundEffect> ShopSelect;
    std::shared_ptr<SoundEffect> caseShopOpen;
    std::shared_ptr<SoundEffect> caseShopClose;
    std::shared_ptr<SoundEffect> balloonShopOpen;
    std::shared_ptr<SoundEffect> caseOpen;
    std::shared_ptr<SoundEffect> balloonOpen;
    std::shared_ptr<SoundEffect> buySound;
    std::shared_ptr<SoundEffect> noCashSound;
    std::shared_ptr<SoundEffect> gunShopOpen;
    std::shared_ptr<SoundEffect> gunShopClose;
    std::shared_ptr<SoundEffect> outfitsOpen;
    std::shared_ptr<SoundEffect> outfitsSelect;
    std::shared_ptr<SoundEffect> outfitWin;
    std::shared_ptr<SoundEffect> outfitClaim;
    std::shared_ptr<SoundEffect> boardAppear;
    std::shared_ptr<SoundEffect> closeDiceGame;
    std::shared_ptr<SoundEffect> rollDiceSound;
    std::shared_ptr<SoundEffect> diceRewardCash;
    std::shared_ptr<SoundEffect> diceRewardGems;
    std::shared_ptr<SoundEffect> diceTileLand;
    std::shared_ptr<SoundEffect> diceNumberFlash;
    std::shared_ptr<SoundEffect> diceLapComplete;
    // Nothing in this class chooses between this and diceLapComplete; the code that plays them
    // decides which one a lap gets.
    std::shared_ptr<SoundEffect> dice25LapComplete;
    std::shared_ptr<SoundEffect> rewardGunPopup;
    std::shared_ptr<SoundEffect> rewardGemsPopup;
    std::shared_ptr<SoundEffect> rewardCashPopup;
    std::shared_ptr<SoundEffect> rewardCharSkinPopup;
    std::shared_ptr<SoundEffect> rewardCHammersPopup;
    std::shared_ptr<SoundEffect> rewardKeysPopup;
    std::shared_ptr<SoundEffect> diceCount;
    std::shared_ptr<SoundEffect> phoneShow;
    std::shared_ptr<SoundEffect> phoneHide;
    std::shared_ptr<SoundEffect> contractsClaim;
    std::shared_ptr<SoundEffect> slotsShow;
    std::shared_ptr<SoundEffect> slotsHide;
    std::shared_ptr<SoundEffect> slotsSpin;
    // One field, unlike the pair caseShopOpen and caseShopClose: whatever plays it shares a single
    // delay, limit and clip sequence.
    std::shared_ptr<SoundEffect> comingSoonOpenClose;
    std::shared_ptr<SoundEffect> baseBuildItemButton;
    std::shared_ptr<SoundEffect> baseBuildItemSuccess;
    std::shared_ptr<SoundEffect> baseOpen;
    std::shared_ptr<SoundEffect> baseClose;
    std::shared_ptr<SoundEffect> baseLockOpen;
    std::shared_ptr<SoundEffect> baseDoorOpen;
    std::shared_ptr<SoundEffect> baseLockNeg;
    std::shared_ptr<SoundEffect> baseNoHammers;
    std::shared_ptr<SoundEffect> baseZoomIn;
    std::shared_ptr<SoundEffect> baseZoomOut;
    std::shared_ptr<SoundEffect> baseInfoIn;
    std::shared_ptr<SoundEffect> baseInfoOut;
    std::shared_ptr<SoundEffect> collectibleReach;
    std::shared_ptr<SoundEffect> shopButtonSlideIn;
    std::shared_ptr<SoundEffect> shopButtonSlideOut;
    std::shared_ptr<SoundEffect> explosionRocket;
    std::shared_ptr<SoundEffect> comicsPageUnlock;
    std::shared_ptr<SoundEffect> comicsShow;
    std::shared_ptr<SoundEffect> comicsHide;
    std::shared_ptr<SoundEffect> comicsPressLocked;
    std::shared_ptr<SoundEffect> comicsPressUnlocked;
    std::shared_ptr<SoundEffect> comicsPageScrollEnd;
    std::shared_ptr<SoundEffect> comicsUIScrollEnd;
    std::shared_ptr<SoundEffect> comicsBackButton;
    std::shared_ptr<SoundEffect> comicsZoomIn;
    std::shared_ptr<SoundEffect> comicsZoomOut;
    std::shared_ptr<SoundEffect> christmasPopup;
    std::shared_ptr<SoundEffect> christmasPopupAddon;
    std::shared_ptr<SoundEffect> becomesClaimable;
    // A field must be both declared above and named in this list. One that is only declared still
    // compiles, but the loader does not know it and its pointer stays null. The list keeps the
    // order of the declarations, which makes a left-out name easier to spot.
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
    // Has the same parameters as SoundEffect::LoadFromFile and stands beside an Extensions array
    // of the same form, so both asset types offer one loading interface. The caller shares
    // ownership of the result.
    static std::shared_ptr<Sounds> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
};

#pragma once
// The debug panel: buttons that move through worlds and levels, hand out currencies, unlock
// everything, manipulate the missions and flip the debug switches, with one status text per
// switch. The shop switches take effect at the next level build, so they restart at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Text.h"

class DebugUI : public engine::Component {
public:
    engine::Ref<engine::Text> shopText, slotsText, adsText, gadsmeText;
    ENGINE_FIELDS(shopText, slotsText, adsText, gadsmeText)

    void Start() override { UpdateShopText(); }
    void UpdateShopText();

    void NextWorld();
    void PrevWorld();
    void NextLevel();
    void NextLevelMore();
    void NextBonusLevel();
    void MoveToEnd();
    void ToggleAds();
    void ToggleShop();
    void ToggleSlots();
    void ToggleGameAds();
    void ToggleFPS();
    void GiveMoney();
    void GiveGems();
    void GivePuzzles();
    void GiveKeys();
    void GiveHammers();
    void UnlockAll();
    void ResetMissionsTimer();
    void ClaimAllMissions();
    void AddSomeStats();

    static void Register();  // the component and its button handlers
};

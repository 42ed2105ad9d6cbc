/*
 * The debug buttons change game state directly, through Var, the static switches of Debugger, the
 * GameResources catalogue or the components beside Gameplay. Where a change has to show, the
 * handler rewrites the switch texts, refreshes one counter in the money header or reloads the
 * scene through Gameplay::RestartQuick. The switches are statics, so they keep their values across
 * that reload. The controller, the header and its counters are looked up on each press, and a
 * failed lookup skips only the step that needed it.
 */
#include "game/DebugUI.h"

#include <algorithm>

#include "combat/core/WeaponSkin.h"
#include "combat/core/Weapons.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "foundation/Debugger.h"
#include "foundation/GameResources.h"
#include "foundation/Stats.h"
#include "foundation/Var.h"
#include "game/Gameplay.h"
#include "meta/missions/Contracts.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyHeader.h"

namespace {

// A reference with no live text is skipped, so a panel can leave out some of the four texts.
void SetText(const engine::Ref<engine::Text>& text, const char* value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// The game controller of the scene, found by its tag.
Gameplay* Controller() {
    // Gameplay::Instance() is the fallback only when no object carries the tag; a tagged object
    // without a Gameplay gives null, which the callers test for.
    engine::GameObject* object = engine::GameObject::FindWithTag("GameController");
    return object ? object->GetComponent<Gameplay>() : Gameplay::Instance();
}

UICurrencyHeader* MoneyHeader() {
    // Null when there is no UIController, no Money header, or no UICurrencyHeader on it. The Give
    // methods change the balance before they ask, so the currency is granted even when nothing can
    // be refreshed.
    UIController* ui = UIController::Instance();
    UIHeader* header = ui ? ui->GetHeader(Headers::Money) : nullptr;
    return header ? header->GetComponent<UICurrencyHeader>() : nullptr;
}

}  // namespace

// Rewrites all four texts from the current flags, because one press of the shop or slots button
// can change two of them.
void DebugUI::UpdateShopText() {
    SetText(shopText, Debugger::addShop ? "SHOP: <color=green>Enabled</color> <color=red>(forced on)</color> "
                                        : "SHOP: <color=red>Disabled</color> <color=green>(usual logic)</color> ");
    SetText(slotsText, Debugger::addSkinShop ? "SLOTS: <color=green>Enabled</color> <color=red>(forced on)</color>"
                                             : "SLOTS: <color=red>Disabled</color> <color=green>(usual logic)</color>");
    SetText(adsText, Debugger::adsAutoFinish ? "Ads: <color=green>Enabled</color> <color=red>(forced on)</color>"
                                             : "Ads: <color=red>Disabled</color> <color=green>(usual logic)</color>");
    SetText(gadsmeText, Debugger::inGameAdsEnabled ? "IGA: <color=green>Enabled</color> <color=green></color>"
                                                   : "IGA: <color=red>Disabled</color> <color=red></color>");
}

void DebugUI::NextWorld() {
    Var::NextWorld();
    Gameplay::RestartQuick();
}

void DebugUI::PrevWorld() {
    // Clamped at world 0: from world 0, max(-1, 0) gives 0 and the same world is loaded again.
    Var::SetWorld(std::max(Var::GetWorld() - 1, 0));
    Gameplay::RestartQuick();
}

void DebugUI::NextLevel() {
    // Progress moves before the reload, so the rebuilt scene reads the new level. Without a
    // controller the scene only reloads.
    if (Gameplay* gameplay = Controller()) gameplay->SetNext();
    Gameplay::RestartQuick();
}

void DebugUI::NextLevelMore() {
    // Ten single steps instead of one jump, so each passes through SetNext with its listeners and
    // level handler; the scene reloads once, after the last.
    if (Gameplay* gameplay = Controller())
        for (int i = 0; i < 10; ++i) gameplay->SetNext();
    Gameplay::RestartQuick();
}

void DebugUI::NextBonusLevel() {
    // No restart here, because GoToNextBonusDebug ends with its own.
    if (Gameplay* gameplay = Controller()) gameplay->GoToNextBonusDebug();
}

void DebugUI::MoveToEnd() {
    if (Gameplay* gameplay = Controller()) gameplay->MoveToEnd();
}

void DebugUI::ToggleAds() {
    Debugger::adsAutoFinish = !Debugger::adsAutoFinish;
    // Nothing is reloaded for this switch, so its text has to be refreshed here.
    UpdateShopText();
}

void DebugUI::ToggleShop() {
    Debugger::addShop = !Debugger::addShop;
    // The two shop switches exclude each other: a press on either clears the other. With slots on
    // and shop off, this press leaves shop on and slots off.
    Debugger::addSkinShop = false;
    UpdateShopText();
    Gameplay::RestartQuick();
}

void DebugUI::ToggleSlots() {
    Debugger::addSkinShop = !Debugger::addSkinShop;
    Debugger::addShop = false;
    UpdateShopText();
    Gameplay::RestartQuick();
}

void DebugUI::ToggleGameAds() {
    Debugger::inGameAdsEnabled = !Debugger::inGameAdsEnabled;
    Gameplay::RestartQuick();
}

void DebugUI::ToggleFPS() { Debugger::fps = !Debugger::fps; }

void DebugUI::GiveMoney() {
    Var::AddMoney(1000);
    if (UICurrencyHeader* header = MoneyHeader())
        if (UIMoney* money = header->money.Get()) money->UpdateMoney(true);
}

void DebugUI::GiveGems() {
    Var::AddGems(1000);
    if (UICurrencyHeader* header = MoneyHeader())
        if (UIGems* gems = header->gems.Get()) gems->UpdateGems(false);
}

void DebugUI::GivePuzzles() {
    Var::AddPuzzles(5);
    if (UICurrencyHeader* header = MoneyHeader())
        if (UIPuzzles* puzzles = header->puzzles.Get()) puzzles->UpdatePuzzles(false);
}

void DebugUI::GiveKeys() {
    Var::AddKeys(1);
    if (UICurrencyHeader* header = MoneyHeader())
        if (UIKeys* keys = header->keys.Get()) keys->UpdateKeys(true);
}

void DebugUI::GiveHammers() {
    Var::AddHammers(1);
    if (UICurrencyHeader* header = MoneyHeader())
        if (UIHammers* hammers = header->hammers.Get()) hammers->UpdateHamemrs(true);
}

void DebugUI::UnlockAll() {
    if (GameResources* catalogue = GameResources::Instance()) {
        // Every skin of each gun's set too; the collection cannot see the sets itself.
        catalogue->unlocks.UnlockAll([catalogue](WeaponType gun) {
            // The number of skins in this gun's set, or 0 when the gun has no data or no set.
            const WeaponsData::WeaponData* data = catalogue->GetWeaponData(gun);
            const auto set = data ? Weapons::GetSkin(*data) : nullptr;
            return set ? int(set->skins.size()) : 0;
        });
        catalogue->unlocks.Save();
    }
}

void DebugUI::ResetMissionsTimer() {
    Gameplay* gameplay = Controller();
    // Moves the start back by one whole duration, so the period ends where it used to begin: start
    // 1000 and duration 600 become start 400 and end 1000.
    if (Contracts* contracts = gameplay ? gameplay->GetComponent<Contracts>() : nullptr)
        contracts->data.startTimestamp -= contracts->data.duration;
}

void DebugUI::ClaimAllMissions() {
    Gameplay* gameplay = Controller();
    // Only the claimed flags are set; no reward is handed out from here.
    if (Contracts* contracts = gameplay ? gameplay->GetComponent<Contracts>() : nullptr)
        for (auto& contract : contracts->data.contracts) contract.claimed = true;
}

void DebugUI::AddSomeStats() { Stats::DebugAddAll(); }

// A new button handler has to be added to this list as well as to the class, since buttons reach
// handlers through the registered names.
void DebugUI::Register() {
    ENGINE_REGISTER(DebugUI);
    ENGINE_METHODS(DebugUI, NextWorld, PrevWorld, NextLevel, NextLevelMore, NextBonusLevel, MoveToEnd, ToggleAds,
                   ToggleShop, ToggleSlots, ToggleGameAds, ToggleFPS, GiveMoney, GiveGems, GivePuzzles, GiveKeys,
                   GiveHammers, UnlockAll, ResetMissionsTimer, ClaimAllMissions, AddSomeStats);
}

/*
 * Runs the base screen: it follows the camera from room to room and turns advert, gem and build
 * taps into keys, hammers and item progress. Awake loads the screen's saved record and Start reads
 * the remote settings; Show then subscribes to the camera and the base. A camera start drops the
 * current room, a camera stop focuses the new one, and the panels, counters and markers are
 * redrawn from it. Delayed steps are mostly tied to the screen, so one kill on hiding or on
 * switching inspection cancels them. Build markers pass taps to the screen and listen to the base
 * for their own item's progress.
 */
#include "base/UIBase.h"

#include <algorithm>
#include <cmath>

#include "base/BaseCamera.h"
#include "base/Room.h"
#include "base/RoomItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/KeyValueStore.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/QuixUtils.h"
#include "foundation/SoundEffect.h"
#include "foundation/Sounds.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"
#include "screens/UIController.h"
#include "screens/WatchAdButton.h"
#include "combat/tokens/UIWeeklyEventRewardPopup.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/AudioManager.h"
#include "combat/tokens/FlyingTokens.h"
#include "screens/header/UICurrencyHeader.h"
#include "screens/anim/UIElement.h"

namespace {

// Does nothing for an empty reference, so callers can switch or fill parts the template left out
// without testing them first.
void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

// The object of a widget the screen holds.
template <class C> void SetActive(const engine::Ref<C>& c, bool active) {
    if (c) c->GetGameObject().SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& t, std::string_view value) {
    if (t) t->SetText(value);
}

// A floating note restarts its animation when it is switched off and on.
void Replay(const engine::Ref<engine::GameObject>& o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}

// Null when there is no controller or the money header is of another type, so callers test the
// result. It is looked up on each use and never kept.
UICurrencyHeader* Header() {
    UIController* ui = UIController::Instance();
    return ui ? dynamic_cast<UICurrencyHeader*>(ui->GetHeader(Headers::Money)) : nullptr;
}

// Where a flock of reward tokens starts: the screen's spawn point, else the button it came from.
engine::RectTransform* SpawnRect(const engine::Ref<engine::RectTransform>& spawn, engine::Component* button) {
    if (engine::RectTransform* r = spawn.Get()) return r;
    return button ? button->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

// The group that fades a part of the screen; made when the template gave it none.
engine::CanvasGroup* GroupOf(const engine::Ref<engine::GameObject>& o) {
    // The result is null only when the object itself is missing, because a missing group is added
    // here.
    if (!o) return nullptr;
    engine::CanvasGroup* g = o->GetComponent<engine::CanvasGroup>();
    return g ? g : &o->AddComponent<engine::CanvasGroup>();
}

// Sets both input flags together and leaves alpha alone, so a group can be visible yet deaf to
// touches while it fades.
void SetGroupInput(engine::CanvasGroup* g, bool on) {
    if (!g) return;
    g->SetInteractable(on);
    g->blocksRaycasts = on;
}

void SetHeaderActive(bool active) {
    if (UICurrencyHeader* header = Header()) header->GetGameObject().SetActive(active);
}

}  // namespace

// ---- the pure rules ----

UIBase::RoomState UIBase::GetRoomState(const Room& room) {
    // The order decides: a closed room is CLOSED whatever its items say, and a complete room is
    // COMPLETED before any item in progress is looked at.
    if (!room.GetData().opened) return RoomState::CLOSED;
    if (room.IsComplete()) return RoomState::COMPLETED;
    return room.IsItemInProgress() ? RoomState::OPEN_POST_ITEM : RoomState::OPEN_PRE_ITEM;
}

// Holds remote values to usable ranges. The amounts are at least 1; a hammer step of 0 would make
// SpendAmount return 0, which the build taps read as having no hammers. Cooldowns may be 0 and are
// multiplied by 60 before being added to a timestamp: 30 becomes 1800, and the upper limit 10080
// becomes 604800.
UIBase::Config UIBase::ReadConfig(const VorlixKitGameConfig& remote) {
    Config c;
    c.ad_reward_hammers = std::clamp(remote.base_ad_reward_hammers, 1, 1000);
    c.ad_reward_keys = std::clamp(remote.base_ad_reward_keys, 1, 1000);
    c.upgrade_use_hammers = std::clamp(remote.base_button_use_hammers, 1, 1000);
    c.cooldown_getkeys = std::clamp(remote.base_cooldown_get_keys, 0, 10080) * 60;
    c.cooldown_gethammers = std::clamp(remote.base_cooldown_get_hammers, 0, 10080) * 60;
    c.gems_for_hammers_price = std::clamp(remote.base_gems_for_hammers_price, 1, 100000);
    c.gems_for_hammers_reward = std::clamp(remote.base_gems_for_hammers_reward, 1, 100000);
    return c;
}

// The key goes only to a player who has none, while the hammers do not depend on the balance. With
// 0 keys and 50 free hammers the gift is {1, 50}; with 3 keys it is {0, 50}. A negative setting
// gives 0 hammers.
UIBase::Gift UIBase::FirstVisitGift(int keys, int freeHammers) {
    return {keys <= 0 ? 1 : 0, std::clamp(freeHammers, 0, 1000)};
}

// Takes one step, or the whole rest when less than a step remains or oneClick is set, then caps it
// at the hammers held. Price 100, progress 95, step 10 gives 5, or 3 with only 3 hammers. Progress
// 105 leaves -5 and returns -1, tested before the cap so that an overpaid item gives -1 even with
// no hammers. A negative balance counts as 0.
int UIBase::SpendAmount(int price, int progress, int step, int hammers, bool oneClick) {
    const int remaining = price - progress;
    int amount = oneClick || remaining < step ? remaining : step;
    if (amount < 0) return -1;
    if (hammers < amount) amount = std::max(0, hammers);
    return amount;
}

// The level test is strict: an unlock level of 5 needs a shown level of 6. Anything already
// unlocked, or a key in hand, opens the base at any level.
bool UIBase::IsBaseUnlockLevelReached(int shownLevel, int unlockLevel, bool anythingUnlocked, int keys) {
    return unlockLevel < shownLevel || anythingUnlocked || keys > 0;
}

// The shown level is the stored one plus 1, the same figure ShouldShowNotification uses. Without a
// base in the scene, only the level and the keys decide.
bool UIBase::IsBaseUnlockLevelReached() {
    const Base* base = Base::Instance();
    return IsBaseUnlockLevelReached(Var::GetLevel() + 1, VorlixKit::gameConfig().base_unlock_level,
                                    base && base->HasAnythingUnlocked(), Var::GetKeys());
}

// Each half needs both a means and a use for it: hammers in hand, a ready advert or an ungiven
// gift count only if something can be built, and the same for keys and closed rooms. An empty base
// counts as a use for both. For example, 0 hammers with a ready hammer advert and an unbuilt item
// still raises the badge, provided the base is reachable and the shown level is above houseLevel.
bool UIBase::Badge(const BadgeInput& in) {
    const bool noGift = !in.giftGiven;
    const bool hammers = (in.hammers > 0 || in.adHammers || noGift) && (in.unbuiltInOpenRoom || in.noRooms);
    const bool keys = (in.keys > 0 || in.adKeys || noGift) && (in.closedRoom || in.noRooms);
    return (hammers || keys) && in.reachable && in.houseLevel < in.shownLevel;
}

// Splits minutes into days, hours and minutes and leaves out the zero parts: 1500 gives "1D 1H",
// 61 gives "1H 1M". Zero or a negative input gives "0M", because the minutes are written when
// nothing else was.
std::string UIBase::TimeSpanText(int minutes) {
    minutes = std::max(0, minutes);
    const int days = minutes / 1440, hours = minutes % 1440 / 60, mins = minutes % 60;
    std::string out;
    auto add = [&out](int n, const char* unit) {
        if (!out.empty()) out += ' ';
        out += std::to_string(n) + unit;
    };
    if (days) add(days, "D");
    if (hours) add(hours, "H");
    if (mins || out.empty()) add(mins, "M");
    return out;
}

// ---- the record ----

void UIBase::LoadData() {
    // Replaces the record in memory with the stored one, so a change that was not saved first
    // would be lost here. The methods in this class that change the record save it straight
    // afterwards.
    engine::KeyValueStore& store = engine::Engine::Instance().Store();
    const std::string text = store.GetString(DATA_KEY);
    // With no stored text the defaults stand and are written back at once.
    data = Data{};
    if (text.empty()) {
        SaveData();
        return;
    }
    std::string error;
    if (!engine::FromJsonText(text, data, &error)) {
        engine::Log::Error("UIBase: the record ", DATA_KEY, " is unreadable (", error, "); a fresh one is used");
        // Drops whatever a failed parse may have filled in. The unreadable text stays in the store
        // until the next SaveData.
        data = Data{};
    }
}

// Puts the text into the store only; Hide asks the store to flush afterwards.
void UIBase::SaveData() const { engine::Engine::Instance().Store().SetString(DATA_KEY, engine::ToJsonText(data)); }

// Callers take a result below zero as the cooldown being over, so exactly zero still counts as
// waiting.
int UIBase::GetKeysTimeLeft() const {
    return TimeLeft(data.cooldown_end_getkeys, QuixUtils::GetTimestamp(), Var::GetTimeReducedInSeconds());
}
int UIBase::GetHammersTimeLeft() const {
    return TimeLeft(data.cooldown_end_gethammers, QuixUtils::GetTimestamp(), Var::GetTimeReducedInSeconds());
}
// Reads the record again first, so the answer follows the stored cooldown and not an older copy in
// memory.
bool UIBase::IsAdKeysAvailable() {
    LoadData();
    return GetKeysTimeLeft() < 0;
}
bool UIBase::IsAdHammersAvailable() {
    LoadData();
    return GetHammersTimeLeft() < 0;
}

// False only while the player holds a key and has not yet opened a lock. Room_OnLockUnlocked or
// Room_OnRoomOpened sets keysUsed, and from then on the camera is free for good.
bool UIBase::CanMoveCamera() const { return data.keysUsed || Var::GetKeys() <= 0; }

bool UIBase::ShouldShowNotification() {
    LoadData();
    BadgeInput in;
    in.hammers = Var::GetHammers();
    in.keys = Var::GetKeys();
    in.adHammers = GetHammersTimeLeft() < 0;
    in.adKeys = GetKeysTimeLeft() < 0;
    in.giftGiven = data.freeHammersGiven;
    // Works from the saved base record, not from live rooms, so progress the base has not saved
    // does not count. A missing record is treated like one without rooms.
    const Var::Record<Base::Data> stored = Var::LoadData<Base::Data>(Base::DATA_KEY);
    in.noRooms = !stored || stored->roomsData.empty();
    if (stored)
        for (const Base::RoomData& r : stored->roomsData) {
            // Any closed room is a use for keys, whatever its type. The hammer test below skips
            // rooms of type None.
            if (!r.opened) in.closedRoom = true;
            if (r.opened && r.type != Base::RoomType::None) {
                int built = 0;
                for (const Base::ItemData& item : r.itemsData) built += item.built ? 1 : 0;
                // Compared with MAX_UGPRADES and not with the length of itemsData, so items
                // missing from the record count as not built.
                if (built < Room::MAX_UGPRADES) in.unbuiltInOpenRoom = true;
            }
        }
    in.reachable = IsBaseUnlockLevelReached();
    in.shownLevel = Var::GetLevel() + 1;
    in.houseLevel = VorlixKit::gameConfig().ui_house_enabled_level;
    return Badge(in);
}

void UIBase::NotificationTest() {
    engine::Log::Info("SHOULD SHOW NOTIFICATION = ", ShouldShowNotification() ? "True" : "False");
}

// ---- adverts and gems ----

void UIBase::RefreshAdButtons() {
    // The time left is worked out again from the timestamp at each call, so the buttons are right
    // even if nothing was counted in between.
    if (WatchAdButtonWithCooldown* b = getKeysButtonAd.Get()) b->SetCooldownLeft(GetKeysTimeLeft());
    if (WatchAdButtonWithCooldown* b = getHammersButtonAd.Get()) b->SetCooldownLeft(GetHammersTimeLeft());
}

// Starts the cooldown from now, and saves it before the buttons are told so that a later LoadData
// cannot bring the old end time back. Only the keys button gets a new time, but both are
// rechecked.
void UIBase::SetCooldownKeys() {
    data.cooldown_end_getkeys = int(QuixUtils::GetTimestamp()) + config.cooldown_getkeys;
    SaveData();
    if (WatchAdButtonWithCooldown* b = getKeysButtonAd.Get()) b->SetCooldownLeft(GetKeysTimeLeft());
    for (WatchAdButtonWithCooldown* b : {getKeysButtonAd.Get(), getHammersButtonAd.Get()})
        if (b) b->Recheck(10);
}

void UIBase::SetCooldownHammers() {
    data.cooldown_end_gethammers = int(QuixUtils::GetTimestamp()) + config.cooldown_gethammers;
    SaveData();
    if (WatchAdButtonWithCooldown* b = getHammersButtonAd.Get()) b->SetCooldownLeft(GetHammersTimeLeft());
    for (WatchAdButtonWithCooldown* b : {getKeysButtonAd.Get(), getHammersButtonAd.Get()})
        if (b) b->Recheck(10);
}

void UIBase::OnGetKeysButton() {
    AnalyticsLogger::LogClick("base", "watch_ad_for_keys");
    // The keys are credited before any token flies, so without a spawn point only the flight is
    // missing.
    Var::AddKeys(config.ad_reward_keys);
    // The tokens carry the keys to the counter.
    if (engine::RectTransform* from = SpawnRect(keySpawn, getKeysButtonAd.Get()))
        FlyingKey::Spawn(config.ad_reward_keys, *from, 100, 10, 1, false, 1);
    SetCooldownKeys();
    UpdateRoomData(currentRoom.Get());
}

void UIBase::OnGetHammersButton() {
    AnalyticsLogger::LogClick("base", "watch_ad_for_hammers");
    Var::AddHammers(config.ad_reward_hammers);
    if (engine::RectTransform* from = SpawnRect(hammerSpawn, getHammersButtonAd.Get()))
        FlyingHammer::Spawn(config.ad_reward_hammers, *from, 100, -1, 1, false, 1);
    SetCooldownHammers();
    // The price label depends on the hammers held: with 3 hammers and a step of 10 it may read 3,
    // so it has to be worked out again after a gain.
    UpdateHammerPrice();
    UpdateRoomData(currentRoom.Get());
}

void UIBase::OnGetHammersForGemsButton() {
    // Exactly the price is enough. A refusal only replays the note and takes nothing; the room
    // panels are refreshed in either case.
    if (Var::GetGems() < config.gems_for_hammers_price) {
        Replay(notEnoughGems);
    } else {
        AnalyticsLogger::LogClick("base", "spend_gems_for_hammers");
        Var::AddGems(-config.gems_for_hammers_price);
        if (UICurrencyHeader* header = Header())
            if (UIGems* g = header->gems.Get()) g->UpdateGems(true);
        Var::AddHammers(config.gems_for_hammers_reward);
        if (engine::RectTransform* from = SpawnRect(hammersSpawnPurchase, gemsForHammersReward.Get()))
            FlyingHammer::Spawn(config.gems_for_hammers_reward, *from, 100, -1, 1, false, 1);
    }
    UpdateRoomData(currentRoom.Get());
}

void UIBase::OnApplicationFocus(bool focused) {
    // Time passes while the application is in the background, so the cooldowns are set again on
    // return, but only for a screen that is switched on.
    if (focused && GetGameObject().ActiveSelf()) RefreshAdButtons();
}

// ---- show and hide ----

void UIBase::Awake() {
    instance_ = this;
    LoadData();
}

void UIBase::Start() {
    // Must come before the labels below, which print its values. The time left given to the
    // buttons comes from the record Awake has loaded.
    config = ReadConfig(VorlixKit::gameConfig());
    if (WatchAdButtonWithCooldown* b = getKeysButtonAd.Get())
        b->Setup("ad_rewarded_base_get_keys", [this] { OnGetKeysButton(); }, GetKeysTimeLeft(), nullptr, 10);
    if (WatchAdButtonWithCooldown* b = getHammersButtonAd.Get())
        b->Setup("ad_rewarded_base_get_hammers", [this] { OnGetHammersButton(); }, GetHammersTimeLeft(), nullptr, 10);
    SetText(adHammerReward, "+" + std::to_string(config.ad_reward_hammers));
    SetText(adKeyReward, "GET +" + std::to_string(config.ad_reward_keys));
    SetText(gemsForHammersPrice, std::to_string(config.gems_for_hammers_price));
    SetText(gemsForHammersReward, "+" + std::to_string(config.gems_for_hammers_reward));
    // No gyroscope (the desktop): the switch reads as unsupported.
    const bool gyro = engine::Input::Gyro().available;
    SetActive(gyroBlock, gyro);
    SetActive(gyroUnsupported, !gyro);
}

void UIBase::OnDestroy() {
    // The delayed calls and fades hold a bare pointer to this screen, so they have to end before
    // it goes.
    engine::Tweens::Kill(this);
    // Cleared only if it still points here, so the destruction of an older screen does not wipe
    // out a newer one.
    if (instance_ == this) instance_ = nullptr;
}

void UIBase::Show() {
    UIPanel::Show();
    if (UIBaseInfo* info = infoBlock.Get()) info->owner = this;
    PlayCatalogueSound(&Sounds::baseOpen);
    Veltro::AudioManager::MuffleMusic(150, 100, -60);
    // Runs on the first show that finds a base. baseRef then stays set and later shows skip this,
    // so the handlers are not subscribed twice.
    if (!baseRef) {
        baseRef = Base::Instance();
        if (baseRef) {
            if (BaseCamera* camera = baseRef->baseCamera.Get()) {
                camera->baseUI = this;
                stopped_ = camera->OnRoomStopped.Subscribe([this](Room& r) { Base_OnRoomStopped(r); });
                moving_ = camera->OnStartedMovingCamera.Subscribe([this] { Base_OnStartedMovingCamera(); });
            }
            built_ = baseRef->OnItemBuilt.Subscribe([this](RoomItem& i) { Base_OnItemBuilt(i); });
            progress_ = baseRef->OnItemProgress.Subscribe([this](RoomItem& i) { Base_OnItemProgress(i); });
        }
    }
    if (!baseRef) {
        engine::Log::Error("UIBase: no base in the scene; the screen closes");
        UIPanel::Hide();
        return;
    }
    // The state on entry, kept for Hide, which compares it with the state on leaving to decide
    // whether the level reloads.
    _reloadGame = Var::IsWorldUnlocked();
    // Lifts a block that may be left over: Room_OnRoomOpened blocks input and frees it from a
    // delayed call, which Hide cancels.
    SetInputBlocked(false);
    if (UIController* ui = UIController::Instance(); ui && ui->GetPanel<UIPanel>(UI::Gameplay)) ui->Hide(UI::Gameplay);
    // Given once, and only when the base is reachable. Without that test the gift key would itself
    // open the base, since holding a key counts as reached. The flag is saved right after the
    // credit, so the next show gives nothing.
    if (!data.freeHammersGiven && IsBaseUnlockLevelReached()) {
        const Gift gift = FirstVisitGift(Var::GetKeys(), VorlixKit::gameConfig().base_free_hammers_once);
        Var::AddKeys(gift.keys);
        Var::AddHammers(gift.hammers);
        data.freeHammersGiven = true;
        SaveData();
        engine::Log::Info("Base: first-visit gift of ", gift.keys, " key(s) and ", gift.hammers, " hammers");
    }
    if (UICurrencyHeader* header = Header()) {
        // Moves the header to this screen's place among its siblings. Hide sends it back, and also
        // takes away the no-hide level added to the keys below; the two must stay in balance.
        header->BringTo(GetTransform().GetSiblingIndex());
        header->ShowCurrencyViews({UICurrencyHeader::CurrencyView::Hammers, UICurrencyHeader::CurrencyView::Keys,
                                   UICurrencyHeader::CurrencyView::Gems});
        if (UIKeys* keys = header->keys.Get()) keys->AddNoHideLevel();
    }
    UpdateCounters();
    // FocusRoom ignores the room that is already current, so it is dropped first to have the same
    // room set up afresh.
    DetachFromCurrentRoom();
    if (BaseCamera* camera = baseRef->baseCamera.Get()) FocusRoom(camera->GetClosestRoomToCamera(), true);
    ShowItemSelection(true);
    // The groups are set outright, because the screen may have been left during inspection, when
    // the main group was faded out, deaf to input and switched off.
    SetActive(mainGroup, true);
    if (engine::CanvasGroup* main = GroupOf(mainGroup)) {
        main->alpha = 1;
        SetGroupInput(main, true);
    }
    if (engine::CanvasGroup* inspection = GroupOf(inspectionGroup)) inspection->alpha = 0;
    SetActive(inspectionGroup, false);
    SetActive(inspectionButton, false);
    SetActive(notEnoughHammers, false);
    SetActive(notEnoughHammersDynamic, false);
    SetActive(notEnoughKeys, false);
    SetActive(notEnoughGems, false);
    if (UIBaseBonus* b = bonus.Get()) b->Hide(false);
    const bool reachable = IsBaseUnlockLevelReached();
    SetActive(infoBlock, reachable);
    SetActive(reachLevelToUnlock, !reachable);
    if (!reachable) {
        std::string note = "REACH LEVEL {0}\nTO UNLOCK";
        const std::string level = "<color=#fbde07>" + std::to_string(VorlixKit::gameConfig().base_unlock_level) + "</color>";
        note.replace(note.find("{0}"), 3, level);
        SetText(reachLevelText, note);
    }
    if (rewardPopup) rewardPopup->GetGameObject().SetActive(false);
    UpdateHammerPrice();
    RefreshAdButtons();
    // The notice shows while the basement can be unlocked and the stored flag is still 0. Both
    // MoveToBasement and a camera stop in the basement set the flag to 1. The spelling of the key
    // has to be the same in every use.
    SetActive(newRoom, Var::CanUnlockBasement() && Var::GetInt("basement_was_revelead") == 0);
}

void UIBase::Hide() {
    // A second call on a hidden screen must not go further: it would take the keys' no-hide level
    // away twice and raise OnExitHouse again.
    if (!GetGameObject().ActiveSelf()) return;
    // Left by the back key while inspecting: the camera and the room come out of it.
    if (BaseCamera* camera = baseRef ? baseRef->baseCamera.Get() : nullptr; camera && camera->IsInspecting()) {
        camera->ExitInspection();
        if (Room* r = currentRoom.Get()) r->HideInspectionObjects();
    }
    HideItemSelection();
    DetachFromCurrentRoom();
    UIPanel::Hide();
    Veltro::AudioManager::UnMuffleMusic();
    // Cancels the screen's pending work, such as room refreshes, reward popups and inspection
    // fades, so that none of it runs on a closed screen.
    engine::Tweens::Kill(this);
    SetHeaderActive(true);  // left in inspection: the header comes back
    if (UICurrencyHeader* header = Header()) {
        header->ShowCurrencyViews({UICurrencyHeader::CurrencyView::Money, UICurrencyHeader::CurrencyView::Gems});
        if (UIKeys* keys = header->keys.Get()) keys->RemoveNoHideLevel();
        header->BringBackToLastSiblingIndex();
    }
    if (UIController* ui = UIController::Instance(); ui && ui->GetPanel<UIPanel>(UI::Gameplay)) ui->Show(UI::Gameplay);
    OnExitHouse.Invoke();
    // The base record and the store reach the disk before any reload.
    if (baseRef) baseRef->Save();
    SaveData();
    engine::Engine::Instance().Store().Flush();
    // Reloads only after the saves and the flush above, by comparing the world state at Show with
    // the one now.
    if (ShouldReload(_reloadGame, Var::IsWorldUnlocked())) {
        engine::Log::Info("Base: a new world was unlocked; the level reloads");
        Restart(true);
    }
}

void UIBase::OnBackButton() {
    // The back key is ignored while input is blocked, as during the opening of a room. Otherwise
    // it leaves through the base and does not hide the screen directly.
    if (inputBlocker && inputBlocker->ActiveSelf()) return;
    if (Base* base = Base::Instance()) base->Exit();
}

void UIBase::MoveToBasement() {
    // Set before the trip, because Base_OnRoomStopped decides by this flag whether the notice
    // comes back.
    Var::SetInt("basement_was_revelead", 1);
    if (baseRef && baseRef->baseCamera)
        for (Room* r : baseRef->rooms)
            if (r && r->type == Base::RoomType::Basement) baseRef->baseCamera->GoToRoom(*r);
    SetActive(newRoom, false);
}

void UIBase::SetInputBlocked(bool blocked) { SetActive(inputBlocker, blocked); }

void UIBase::UpdateCounters() {
    if (UICurrencyHeader* header = Header()) {
        if (UIHammers* h = header->hammers.Get()) h->UpdateHamemrs(false);
        if (UIKeys* k = header->keys.Get()) k->UpdateKeys(false);
        if (UIGems* g = header->gems.Get()) g->UpdateGems(false);
    }
    SetText(hammersText, std::to_string(Var::GetHammers()));
    SetText(keysText, std::to_string(Var::GetKeys()));
    SetText(gemsText, std::to_string(Var::GetGems()));
}

// ---- rooms ----

void UIBase::FocusRoom(Room* r, bool withAnimation) {
    // The room already in focus is left as it is, with its subscriptions and panels. A null room
    // only detaches the old one.
    if (r && r == currentRoom.Get()) return;
    DetachFromCurrentRoom();
    if (!r) return;
    currentRoom = r;
    // Detaching empties both subscriptions, so at most one room is listened to at a time.
    roomOpened_ = r->OnRoomOpened.Subscribe([this] { Room_OnRoomOpened(); });
    lockUnlocked_ = r->OnLockUnlocked.Subscribe([this] { Room_OnLockUnlocked(); });
    SetActive(bonus, true);
    UIBaseRewardList* list = rewardList.Get();
    UIBaseInfo* info = infoBlock.Get();
    if (list) list->Setup(r, false);
    if (info) info->Setup(r, withAnimation);
    // Both panels are put into their hidden state without animation, so that the Show calls below
    // start from there even if they were visible before.
    if (list) list->Hide(false);
    if (info) info->Hide(false);
    // The title card pops first; the info block follows it.
    const float extra = list ? list->Show(withAnimation, 0.1f) : 0;
    // If the title card returns 0.3, the info block starts at 0.4; without a card it starts at
    // 0.1.
    if (info) info->Show(withAnimation, extra + 0.1f);
    ShowItemSelection(true);
    if (UIBaseBonus* b = bonus.Get()) b->Setup(r);
    UpdateCounters();
}

void UIBase::DetachFromCurrentRoom() {
    // Overwriting the subscriptions stops the events of the room being left before the reference
    // to it is dropped.
    roomOpened_ = {};
    lockUnlocked_ = {};
    currentRoom.Reset();
    if (UIBaseRewardList* list = rewardList.Get()) list->Detach();
}

void UIBase::UpdateRoomData(Room* r) {
    // Only the focused room is drawn. Delayed callers look up the current room when they fire, so
    // a refresh due after the camera has left does nothing, counters included.
    if (!r || r != currentRoom.Get()) return;
    if (UIBaseInfo* info = infoBlock.Get()) info->UpdateData(true);
    if (UIBaseRewardList* list = rewardList.Get()) list->UpdateData(true);
    SetActive(bonus, true);
    if (UIBaseBonus* b = bonus.Get()) b->UpdateData(r);
    UpdateCounters();
}

// Reads the markers from the parent's children each time instead of keeping a list. A finished
// marker that was only switched off is still found.
std::vector<UIItemSelection*> UIBase::Markers() const {
    std::vector<UIItemSelection*> out;
    if (!itemSelectionParent) return out;
    engine::Transform& parent = itemSelectionParent->GetTransform();
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (UIItemSelection* m = parent.GetChild(i)->GetGameObject().GetComponent<UIItemSelection>()) out.push_back(m);
    return out;
}

void UIBase::HideItemSelection() {
    // Markers returns its own list, so destroying objects does not disturb a walk over the
    // parent's children.
    for (UIItemSelection* m : Markers()) engine::Destroy(&m->GetGameObject());
}

void UIBase::ShowItemSelection(bool remake) {
    Room* room = currentRoom.Get();
    // Nothing is built for a closed room, or when the marker template or its parent is missing;
    // markers already there are then left alone.
    if (!room || !room->GetData().opened || room->items.empty() || !markerTemplate || !itemSelectionParent) return;
    if (remake) HideItemSelection();
    // On a remake the old markers have just been given up for destruction, so none counts as
    // existing. Otherwise the list keeps an item from getting a second marker.
    std::vector<UIItemSelection*> existing = remake ? std::vector<UIItemSelection*>{} : Markers();
    const int selected = room->GetData().selectedItem;
    for (int i = 0; i < int(room->items.size()); ++i) {
        RoomItem* item = room->items[std::size_t(i)].Get();
        if (!item || item->GetData().built || !item->IsAvailableForBuilding()) continue;
        // On a remake, a room committed to an item shows that one only: with selectedItem 2, the
        // items 0, 1 and 3 are skipped. A negative value shows all available ones. Adding missing
        // markers ignores the selection.
        if (remake && selected >= 0 && selected != i) continue;
        if (!remake && std::any_of(existing.begin(), existing.end(), [item](UIItemSelection* m) {
                return m->GetRoomItem() == item;
            }))
            continue;
        engine::GameObject* made = engine::Instantiate(markerTemplate.get(), &itemSelectionParent->GetTransform());
        UIItemSelection* marker = made ? made->GetComponent<UIItemSelection>() : nullptr;
        if (!marker) {
            engine::Log::Error("UIBase: the marker template has no UIItemSelection");
            if (made) engine::Destroy(made);
            // The same template serves every item, so the others would fail in the same way and
            // the loop ends here.
            return;
        }
        // Setup comes before PlaceMarker, because placing the bubbles reads the panel scales that
        // Setup has set.
        marker->Setup(*item, i);
        marker->uiBase = this;
        PlaceMarker(*marker, *item);
    }
    std::vector<UIItemSelection*> all = Markers();
    // Sorts by horizontal position so the markers pop from left to right, 0.05 seconds apart: the
    // third one starts at 0.10.
    std::sort(all.begin(), all.end(), [](UIItemSelection* a, UIItemSelection* b) {
        return a->GetTransform().Position().x < b->GetTransform().Position().x;
    });
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The call holds a checked reference and is tied to the marker, not to the screen, so it
        // does nothing once that marker is destroyed.
        engine::Ref<UIItemSelection> m(all[i]);
        engine::Tweens::DelayedCall(0.05f * float(i), [m] {
            if (UIItemSelection* marker = m.Get()) marker->Show();
        }, true).SetTarget(all[i]);
    }
}

void UIBase::PlaceMarker(UIItemSelection& marker, const RoomItem& item) {
    engine::RectTransform* rt = marker.GetGameObject().GetComponent<engine::RectTransform>();
    const BaseCamera* camera = baseRef ? baseRef->baseCamera.Get() : nullptr;
    if (rt && camera && camera->cam) {
        // Takes the item's world point to the screen and then into the parent's coordinates. If
        // that fails, the marker stays where it was instantiated.
        const engine::Vector3 screen = camera->cam->WorldToScreenPoint(item.GetUIPosition());
        engine::Vector2 local{0, 0};
        if (itemSelectionParent->ScreenPointToLocalPoint({screen.x, screen.y}, nullptr, local))
            rt->SetAnchoredPosition(local);
    }
    marker.GetTransform().SetLocalPosition({marker.GetTransform().LocalPosition().x, marker.GetTransform().LocalPosition().y, 0});
    marker.SetupPopover(bubbleFitRect.Get());
    // Zero comes last, after the bubbles have been fitted at full size; the marker's Show grows it
    // to 1.
    marker.GetTransform().SetLocalScale({0, 0, 0});
}

// ---- events ----

void UIBase::Room_OnLockUnlocked() {
    // Recorded on the first opened lock only. From then on CanMoveCamera is true even with keys in
    // hand.
    if (!data.keysUsed) {
        data.keysUsed = true;
        SaveData();
    }
    UpdateRoomData(currentRoom.Get());
}

void UIBase::Room_OnRoomOpened() {
    if (!data.keysUsed) {
        data.keysUsed = true;
        SaveData();
    }
    // Input stays blocked while the room opens. The panels refresh and input returns at 2.25
    // seconds, and the markers follow at 2.75. Both calls look up the current room when they fire,
    // since the camera may have moved on in between.
    SetInputBlocked(true);
    if (UIBaseInfo* info = infoBlock.Get()) info->ExitAllStates(false);
    engine::Tweens::DelayedCall(2.25f, [this] {
        UpdateRoomData(currentRoom.Get());
        SetInputBlocked(false);
    }, true).SetTarget(this);
    engine::Tweens::DelayedCall(2.75f, [this] {
        ShowItemSelection(true);
        SetInputBlocked(false);
    }, true).SetTarget(this);
}

void UIBase::Base_OnItemProgress(RoomItem& /*item*/) {
    UpdateRoomData(currentRoom.Get());
    // Progress lowers what remains, and the price label never shows more than that.
    UpdateHammerPrice();
}

void UIBase::Base_OnItemBuilt(RoomItem& item) {
    for (UIItemSelection* m : Markers())
        if (m->GetRoomItem() == &item) m->PlayFinishedBuildingAnimation();
    if (!data.itemUnlocked) {
        data.itemUnlocked = true;
        SaveData();
    }
    // The finished marker needs 0.95 seconds to go (a 0.7 wait and a 0.25 shrink), so at 1.5 it is
    // done. Passing false adds only the missing markers and leaves the others alone.
    engine::Tweens::DelayedCall(1.5f, [this] { ShowItemSelection(false); }, true).SetTarget(this);
    engine::Tweens::DelayedCall(0.75f, [this] { UpdateRoomData(currentRoom.Get()); }, true).SetTarget(this);
    using Prize = UIWeeklyEventRewardPopup::RewardData;
    const Base::ItemReward reward = item.GetReward();
    const GameResources* catalogue = GameResources::Instance();
    auto present = [this](Prize prize, std::string title, float delay) {
        // The prize and title are copied into the call, since this method has returned by the time
        // it fires. The popup is looked up only then.
        engine::Tweens::DelayedCall(delay, [this, prize, title] {
            UIWeeklyEventRewardPopup* popup = rewardPopup.Get();
            if (!popup) return;
            // The automatic title is switched off and the text is set after ShowForReward, so that
            // the given title is written last.
            popup->autoSetTitle = false;
            popup->ShowForReward(prize);
            popup->OverrideTitleText(title);
        }, true).SetTarget(this);
    };
    if (reward.type == Base::RewardType::Gun) {
        WeaponType gun = item.gunReward;
        // A gun the catalogue does not know, or a missing catalogue, is presented as Akm, so the
        // popup has a weapon to show.
        if (!catalogue || !catalogue->GetWeaponData(gun)) gun = WeaponType::Akm;
        present(Prize(UIWeeklyEventRewardPopup::RewardType::WEAPON, gun, 0), "BASE GUN UNLOCKED", item.popupDelay);
    } else if (reward.type == Base::RewardType::Outfit) {
        Unlocks::Outfit outfit = item.outfitReward;
        // The catalogue's own type is used where it has the outfit; otherwise the item's value
        // stands.
        if (catalogue)
            if (const PlayerVariations::PlayerVariant* v = catalogue->GetOutfit(item.outfitReward)) outfit = v->type;
        present(Prize(UIWeeklyEventRewardPopup::RewardType::OUTFIT, outfit, 0), "BASE OUTFIT UNLOCKED", item.popupDelay);
    } else if (reward.type == Base::RewardType::Currency) {
        FlyGems(item, reward.value);
    }
    RefreshAdButtons();
}

void UIBase::Base_OnStartedMovingCamera() {
    // Undoes what FocusRoom set up. Until Base_OnRoomStopped there is no current room, so
    // UpdateRoomData and OnUpgradeButton have no effect while the camera travels.
    HideItemSelection();
    if (UIBaseInfo* info = infoBlock.Get()) info->Hide(false);
    if (UIBaseRewardList* list = rewardList.Get()) list->Hide(false);
    DetachFromCurrentRoom();
    SetActive(notEnoughKeys, false);
    SetActive(notEnoughHammersDynamic, false);
    SetActive(notEnoughGems, false);
    if (UIBaseBonus* b = bonus.Get()) b->Hide(false);
}

void UIBase::Base_OnRoomStopped(Room& room) {
    FocusRoom(&room, true);
    // Arriving by any route counts as having seen the basement. The flag is set before the line
    // below reads it, so the notice goes off at once.
    if (room.type == Base::RoomType::Basement && Var::GetInt("basement_was_revelead") == 0)
        Var::SetInt("basement_was_revelead", 1);
    SetActive(newRoom, Var::CanUnlockBasement() && Var::GetInt("basement_was_revelead") == 0);
}

// ---- inspection ----

void UIBase::OnInspectButton() {
    if (!baseRef || !baseRef->baseCamera) return;
    AnalyticsLogger::LogClick("base", "enter_inspector_mode");
    baseRef->baseCamera->EnterInspection();
    // Drops the fades of an exit that may still be running, which would otherwise switch the
    // inspection parts off again. It ends all calls tied to the screen, so it must come before the
    // new ones are started.
    engine::Tweens::Kill(this);
    // The room's inspection objects come once the camera has moved in; a later kill cancels it.
    engine::Tweens::DelayedCall(0.5f, [this] {
        if (Room* r = currentRoom.Get()) r->ShowInspectionObjects();
    }).SetTarget(this);
    SetHeaderActive(false);
    // The screen's controls fade out, then the inspection controls fade in and take touches.
    if (engine::CanvasGroup* main = GroupOf(mainGroup)) {
        // Input goes off at once, but the group is switched off only when its fade is over.
        SetGroupInput(main, false);
        engine::UITweens::Fade(*main, 0, 0.25f).SetTarget(this).OnComplete([this] { SetActive(mainGroup, false); });
    }
    SetActive(inspectionGroup, true);
    if (engine::CanvasGroup* inspection = GroupOf(inspectionGroup)) {
        inspection->alpha = 0;
        SetGroupInput(inspection, false);
        // Waits for the main group: that one fades from 0 to 0.25 seconds, this one from 0.25 to
        // 0.5, and it takes touches only after that.
        engine::UITweens::Fade(*inspection, 1, 0.25f).SetDelay(0.25f).SetTarget(this).OnComplete([this] {
            SetGroupInput(GroupOf(inspectionGroup), true);
        });
    }
    SetActive(inspectionButton, true);
    if (itemSelectionParent) itemSelectionParent->GetGameObject().SetActive(false);
    SetActive(infoBlock, false);
    SetActive(rewardList, false);
    SetActive(newRoom, false);
}

void UIBase::OnExitInspectButton() {
    if (!baseRef || !baseRef->baseCamera) return;
    baseRef->baseCamera->ExitInspection();
    // As on entry, unfinished steps are cancelled first, so a late call cannot show the inspection
    // objects or switch the main group off after leaving.
    engine::Tweens::Kill(this);
    engine::Tweens::DelayedCall(0.1f, [this] {
        if (Room* r = currentRoom.Get()) r->HideInspectionObjects();
    }).SetTarget(this);
    SetHeaderActive(true);
    SetActive(mainGroup, true);
    if (engine::CanvasGroup* main = GroupOf(mainGroup)) {
        // The reverse order of entry: the inspection group fades first, then the main group from
        // 0.25 to 0.5 seconds, with input given back at the end.
        engine::UITweens::Fade(*main, 1, 0.25f).SetDelay(0.25f).SetTarget(this).OnComplete([this] {
            SetGroupInput(GroupOf(mainGroup), true);
        });
    }
    if (engine::CanvasGroup* inspection = GroupOf(inspectionGroup)) {
        SetGroupInput(inspection, false);
        engine::UITweens::Fade(*inspection, 0, 0.25f).SetTarget(this).OnComplete([this] {
            SetActive(inspectionGroup, false);
            SetActive(inspectionButton, false);
        });
    } else {
        // Reached only when there is no inspection group at all, since GroupOf adds a missing
        // fader. The button must still be switched off, as no fade will do it.
        SetActive(inspectionGroup, false);
        SetActive(inspectionButton, false);
    }
    if (itemSelectionParent) itemSelectionParent->GetGameObject().SetActive(true);
    // Comes back only if the base is reachable, by the same rule as in Show.
    SetActive(infoBlock, IsBaseUnlockLevelReached());
    SetActive(rewardList, true);
    SetActive(newRoom, Var::CanUnlockBasement() && Var::GetInt("basement_was_revelead") == 0);
}

void UIBase::OnToggleGyroMode() {
    if (!baseRef) return;
    // The switch is kept in the base's record and not in the screen's, so it is the base that
    // saves it.
    baseRef->data.gyroEnabled = !baseRef->data.gyroEnabled;
    baseRef->Save();
}

// ---- build taps ----

void UIBase::OnUpgradeItem(UIItemSelection* marker) {
    if (!marker || !marker->GetRoomItem()) return;
    RoomItem& item = *marker->GetRoomItem();
    const int hammers = Var::GetHammers();
    // Below zero the item is already overpaid and the tap is ignored; zero is answered with the
    // note and a sound. Otherwise the amount may be less than a step: with 3 hammers and a step of
    // 5, 3 are spent.
    const int amount = SpendAmount(item.GetTotalProgressRequired(), item.GetData().progress,
                                   config.upgrade_use_hammers, hammers, debug_oneClickUnlock);
    if (amount < 0) return;
    if (amount == 0) {
        // On the overlay canvas a marker's world position is its screen point.
        const engine::Vector3 at = marker->GetTransform().Position();
        if (notEnoughHammersDynamic) FloatNote(notEnoughHammersDynamic, {at.x, at.y});
        else Replay(notEnoughHammers);
        PlayCatalogueSound(&Sounds::baseNoHammers);
        return;
    }
    // Taken before the progress is made, so that whatever redraws on that progress reads the
    // reduced balance.
    Var::AddHammers(-amount);
    // The first tap commits the room to this item until it is built.
    if (Room* room = item.GetRoom(); room && room->GetData().selectedItem < 0 && !item.GetData().built)
        room->GetData().selectedItem = item.itemIndex;
    if (UICurrencyHeader* header = Header())
        if (UIHammers* h = header->hammers.Get()) h->UpdateHamemrs(false);
    item.DoBuildProgress(amount);
    TryToRefund(marker);
}

void UIBase::OnUpgradeButton() {
    // Works on the item the room is committed to, not on a marker. It never builds in one go, and
    // its refund flies without a starting marker.
    Room* room = currentRoom.Get();
    RoomItem* item = room ? room->GetSelectedItem() : nullptr;
    if (!item) return;
    const int amount = SpendAmount(item->GetTotalProgressRequired(), item->GetData().progress,
                                   config.upgrade_use_hammers, Var::GetHammers(), false);
    if (amount < 0) return;
    if (amount == 0) {
        Replay(notEnoughHammers);
        return;
    }
    Var::AddHammers(-amount);
    if (UICurrencyHeader* header = Header())
        if (UIHammers* h = header->hammers.Get()) h->UpdateHamemrs(false);
    item->DoBuildProgress(amount);
    TryToRefund(nullptr);
}

// The figure is the least of step, remainder and hammers, but never zero. With step 10 and
// remainder 4, 50 hammers give 4 and 2 hammers give 2; with none it stays 4, so the price is still
// shown. A remainder of 0 falls back to the step, and a negative one keeps the figure shown.
int UIBase::HammerPrice(int step, int remaining, int hammers, int shown) {
    int figure = step;
    if (remaining < 0) return shown;
    figure = std::min(figure, remaining);
    if (hammers > 0 && hammers < figure) figure = hammers;
    return figure == 0 ? step : figure;
}

void UIBase::UpdateHammerPrice() {
    Room* room = currentRoom.Get();
    const RoomItem* item = room ? room->GetSelectedItem() : nullptr;
    int figure = config.upgrade_use_hammers;
    if (item) {
        const int remaining = item->GetTotalProgressRequired() - item->GetData().progress;
        // An overpaid item leaves the label as it was. With no item selected the label shows the
        // plain step.
        if (remaining < 0) return;
        figure = HammerPrice(config.upgrade_use_hammers, remaining, Var::GetHammers(), figure);
    }
    SetText(upgradeUseHammers, std::to_string(figure));
}

void UIBase::FlyGems(const RoomItem& item, int amount) {
    UIItemSelection* from = nullptr;
    for (UIItemSelection* m : Markers())
        if (m->GetRoomItem() == &item) from = m;
    // Without a marker there is nowhere for the tokens to start, so the counter is brought up to
    // date at once.
    if (!from) {
        if (UICurrencyHeader* header = Header())
            if (UIGems* g = header->gems.Get()) g->UpdateGems(false);
        return;
    }
    // The base credited the gems already: the tokens only carry the figure to the counter.
    engine::Ref<UIItemSelection> marker(from);
    // Fires at 0.8 seconds, while the finished marker is still shrinking (from 0.7 to 0.95). If
    // the marker is gone by then, only the counter is updated.
    engine::Tweens::DelayedCall(0.8f, [marker, amount] {
        UIItemSelection* m = marker.Get();
        engine::RectTransform* rt = m ? m->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) {
            if (UICurrencyHeader* header = Header())
                if (UIGems* g = header->gems.Get()) g->UpdateGems(false);
            return;
        }
        const engine::Vector2 size = rt->SizeDelta();
        // A quarter of the size, for the Spawn call only: 200 by 80 becomes 50 by 20 and is put
        // back right after, so the marker keeps its layout.
        rt->SetSizeDelta(size * 0.25f);
        FlyingGem::Spawn(amount, *rt, 100, 10, 1, false, 1.2f);
        rt->SetSizeDelta(size);
    }, true).SetTarget(this);
}

void UIBase::TryToRefund(UIItemSelection* marker) {
    const Base* base = Base::Instance();
    const int chance = base ? base->GetTotalBonusForRoomCompletitions(RoomBonusType::CHANCE_TO_GET_HAMMERS_BACK) : 0;
    // A chance of 20 pays on the draws 0 to 19. With no base or no bonus the chance is 0 and every
    // draw returns here. The refund is one hammer, however many were spent.
    if (engine::Random::Range(0, 100) >= chance) return;
    Var::AddHammers(1);
    engine::RectTransform* rt = marker ? marker->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (rt) FlyingHammer::Spawn(1, *rt, 10, -1, 1, false, 1);
    else FlyingHammer::Spawn(1, 10, 10, 1, 1);
}

void UIBase::OnNotEnoughKeys(const engine::Vector3& worldPos) {
    const BaseCamera* camera = baseRef ? baseRef->baseCamera.Get() : nullptr;
    // With no camera the world point cannot be placed on the screen, so the note plays wherever it
    // stands.
    if (!camera || !camera->cam) {
        Replay(notEnoughKeys);
        return;
    }
    const engine::Vector3 screen = camera->cam->WorldToScreenPoint(worldPos);
    FloatNote(notEnoughKeys, {screen.x, screen.y});
}

void UIBase::FloatNote(const engine::Ref<engine::GameObject>& note, const engine::Vector2& screen) {
    if (!note) return;
    engine::RectTransform* root = GetGameObject().GetComponent<engine::RectTransform>();
    engine::Vector2 local{0, 0};
    // For a local point of (30, -40), a moving note travels from (30, 60) to (30, 160) and a still
    // one sits at (30, 110). The place is set before the replay, which restarts the animation. If
    // the point cannot be converted, the note plays at its former place.
    if (root && root->ScreenPointToLocalPoint(screen, nullptr, local)) {
        if (UIMoveAnim* move = note->GetComponent<UIMoveAnim>()) {
            move->moveFrom = {local.x, local.y + 100};
            move->moveTo = {local.x, local.y + 200};
        } else if (engine::RectTransform* rt = note->GetComponent<engine::RectTransform>()) {
            rt->SetAnchoredPosition({local.x, local.y + 150});
        }
    }
    Replay(note);
}

// ---- the build marker ----

void UIItemSelection::Setup(RoomItem& item, int index) {
    roomItem = &item;
    itemIndex = index;
    // Kept for the life of the marker; with roomItem it must be set before Refresh, which reads
    // both.
    totalProgressRequired = item.GetTotalProgressRequired();
    // A new marker starts in its building look: the info panel is scaled to nothing and the
    // progress panel is at full size.
    if (infoPanel) infoPanel->SetLocalScale({0, 0, 0});
    if (selectButton) selectButton->SetLocalScale({1, 1, 1});
    if (glow) glow->GetGameObject().SetActive(false);
    if (progressPanel) progressPanel->SetLocalScale({1, 1, 1});
    if (spriteSelectable) spriteSelectable->GetGameObject().SetActive(false);
    if (spriteBuilding) spriteBuilding->GetGameObject().SetActive(true);
    Refresh();
}

void UIItemSelection::SetupPopover(engine::RectTransform* fitRect) {
    const std::pair<PopoverBubble*, engine::RectTransform*> bubbles[] = {{popoverBubble.Get(), infoPanel.Get()},
                                                                        {popoverBubbleInProgress.Get(), progressPanel.Get()}};
    for (auto [bubble, panel] : bubbles) {
        if (!bubble) continue;
        bubble->fitRect = fitRect;
        // Setup leaves the info panel at zero scale, so each panel is set to full size while its
        // bubble is fitted and then given its own scale back.
        const engine::Vector3 scale = panel ? panel->LocalScale() : engine::Vector3{1, 1, 1};
        if (panel) panel->SetLocalScale({1, 1, 1});
        bubble->Reposition(true);
        if (panel) panel->SetLocalScale(scale);
    }
}

float UIItemSelection::GetProgress() const {
    const RoomItem* item = roomItem.Get();
    // A total of zero or less gives 0 and avoids the division. Otherwise 30 of 120 gives 0.25, and
    // progress beyond the total is held to 1.
    if (!item || totalProgressRequired <= 0) return 0;
    return std::clamp(float(item->GetData().progress) / float(totalProgressRequired), 0.0f, 1.0f);
}

void UIItemSelection::Refresh() {
    const RoomItem* item = roomItem.Get();
    if (progressBar) {
        // The bar is drawn both by its fill and by its horizontal scale. Here both jump to the
        // value; OnProgress lets the scale glide.
        progressBar->fillAmount = GetProgress();
        progressBar->GetTransform().SetLocalScale({GetProgress(), 1, 1});
    }
    if (progressText && item)
        progressText->SetText(std::to_string(item->GetData().progress) + "/" + std::to_string(totalProgressRequired));
}

void UIItemSelection::Show() {
    // Show and the finishing shrink share this tween, so the old one is ended first and the two
    // never pull at the scale together.
    scaleTween_.Kill();
    scaleTween_ = engine::TransformTweens::Scale(GetTransform(), 1.0f, 0.15f).SetTarget(this);
}

// Draws the final progress, waits 0.7 seconds and shrinks for 0.25. The marker is then switched
// off, not destroyed, so FlyGems can still find it; HideItemSelection destroys it later.
void UIItemSelection::PlayFinishedBuildingAnimation() {
    scaleTween_.Kill();
    Refresh();
    scaleTween_ = engine::TransformTweens::Scale(GetTransform(), 0.0f, 0.25f)
                      .SetDelay(0.7f)
                      .SetEase(engine::Ease::InBack)
                      .SetTarget(this)
                      .OnStart([this] {
                          if (PopoverBubble* b = popoverBubbleInProgress.Get()) b->GetGameObject().SetActive(false);
                      })
                      .OnComplete([this] { GetGameObject().SetActive(false); });
}

void UIItemSelection::OnButtonSelect() {
    if (uiBase) uiBase->OnUpgradeItem(this);
}

void UIItemSelection::OnProgress() {
    const float progress = GetProgress();
    if (progressBar) {
        progressBar->fillAmount = progress;
        // Ends the running glide so that quick hits carry on from the bar's present width.
        barTween_.Kill();
        barTween_ = engine::TransformTweens::Scale(progressBar->GetTransform(), engine::Vector3{progress, 1, 1}, 0.3f)
                        .SetEase(engine::Ease::OutQuad)
                        .SetTarget(this);
    }
    if (const RoomItem* item = roomItem.Get(); item && progressText)
        progressText->SetText(std::to_string(item->GetData().progress) + "/" + std::to_string(totalProgressRequired));
    // The button punch and glow are not started here: UIItemSelectionHit calls PlayHitLook when
    // the animator enters its state.
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Hit");
    engine::Tweens::DelayedCall(0.075f, [this] {
        // One shake per marker, kept after it ends and played again on every hit.
        if (!shakeMade_) {
            shakeTween_ = engine::TransformTweens::ShakePosition(GetTransform(), 0.25f, {10, 10, 0}, 25, 90, true)
                              .SetAutoKill(false)
                              .SetTarget(this);
            shakeMade_ = true;
        } else {
            shakeTween_.Restart();
        }
        if (UIParticleBurst* p = progressParticles.Get()) p->Emit(engine::Random::Range(5, 8));
        if (UIParticleBurst* p = progressParticles2.Get()) p->Emit(1);
        // Written again from the item, because further hits may have landed during the 0.075
        // seconds.
        if (const RoomItem* item = roomItem.Get(); item && progressText)
            progressText->SetText(std::to_string(item->GetData().progress) + "/" + std::to_string(totalProgressRequired));
    }, true).SetTarget(this);
}

void UIItemSelection::PlayHitLook() {
    if (engine::RectTransform* button = selectButton.Get()) {
        // Ends the old punch by completing it, so the button is back at its resting scale before
        // the next one starts. Otherwise quick hits could leave it at a wrong size.
        punchTween_.Kill(true);
        punchTween_ = engine::TransformTweens::PunchScale(*button, {0.25f, 0.25f, 0}, 0.3f, 6, 0.5f).SetUnscaled().SetTarget(this);
    }
    if (engine::Image* g = glow.Get()) {
        glowTween_.Kill();
        g->GetGameObject().SetActive(true);
        // The old fade is ended and alpha goes back to full, so every hit glows from the start.
        g->color.a = 1;
        engine::Ref<engine::Image> ref(g);
        glowTween_ = engine::UITweens::Fade(*g, 0, 0.35f).SetUnscaled().SetTarget(this).OnComplete([ref] {
            if (engine::Image* image = ref.Get()) image->GetGameObject().SetActive(false);
        });
    }
}

void UIItemSelection::OnEnable() {
    // The base reports the progress of any item, so each marker picks out its own. Until Setup has
    // given it an item nothing matches.
    if (Base* base = Base::Instance())
        progress_ = base->OnItemProgress.Subscribe([this](RoomItem& item) {
            if (&item == roomItem.Get()) OnProgress();
        });
}

// A marker that is switched off, such as a finished one, no longer reacts to progress.
void UIItemSelection::OnDisable() { progress_ = {}; }

// The marker's tweens and delayed calls use a bare pointer to it, so they end here, along with the
// staggered Show call the screen has tied to it.
void UIItemSelection::OnDestroy() { engine::Tweens::Kill(this); }

void UIItemSelectionHit::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // The marker is looked for on the animator's own object; an animator without one is left
    // alone.
    if (UIItemSelection* marker = animator.GetGameObject().GetComponent<UIItemSelection>()) marker->PlayHitLook();
}

// The event is static and outlives any one screen, so its listeners have to be cleared separately.
void ResetUIBaseStatics() { UIBase::OnExitHouse.Clear(); }

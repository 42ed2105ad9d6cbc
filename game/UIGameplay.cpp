/*
 * Drives the main menu and the in-run HUD as one panel. Start fills the menu from saved progress,
 * remote level limits and the current world; TransitionToGameplay clears it away for the run, and
 * TransitionToGameOver shrinks the ammo, pause button and stage pips. Between those, events
 * subscribed in OnEnable and dropped in OnDisable feed the ammo indicator, the pips and the
 * mission badges. The inGameplay flag keeps late mission updates from bringing menu pieces back
 * over the fight.
 */
#include "game/UIGameplay.h"

#include <algorithm>
#include <string>

#include "base/Base.h"
#include "base/UIBase.h"
#include "combat/core/Weapons.h"
#include "combat/indicators/BulletIndicator.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/GameResources.h"
#include "foundation/TimeScaleController.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "game/Gameplay.h"
#include "game/ScreenKit.h"
#include "game/UISecretMissionGameplay.h"
#include "game/UIWorldProgress.h"
#include "level/hero/Player.h"
#include "level/modifiers/WaitMod.h"
#include "level/world/WorldController.h"
#include "meta/missions/Contracts.h"
#include "meta/missions/UIContracts.h"
#include "meta/weekly/UIDiceButton.h"
#include "meta/weekly/UIWeeklyEvent.h"
#include "meta/weekly/UIWeeklyEventLogic.h"
#include "meta/winter/UIChristmasEventHandler.h"
#include "screens/UIController.h"
#include "screens/UIHeader.h"
#include "screens/UIPause.h"
#include "screens/anim/UIToggle.h"
#include "screens/widgets/UIFillMask.h"

namespace {

// The base button's badge, asked of the base screen also before it was ever shown.
bool HouseBadge() {
    UIController* ui = UIController::Instance();
    UIBase* screen = ui ? ui->GetPanel<UIBase>(UI::Base) : nullptr;
    return screen && screen->ShouldShowNotification();
}

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }

// The level is stored from 0 and shown from 1. The remote limits are compared with the shown
// number, so a stored level of 4 meets a limit of 5.
int LevelNumber() { return Var::GetLevel() + 1; }

void ShowPanel(UI id) {
    if (UIController* ui = UIController::Instance()) ui->Show(id);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

WorldController* Worlds() { return WorldController::Instance(); }

// The group's alpha to `to` over 0.25 s after `delay` (default clock); then its object is
// deactivated when `disable`. The group's running tweens stop first.
void FadeOut(engine::CanvasGroup* group, float to, bool disable, float delay) {
    if (!group) return;
    // Tweens are killed by target, which is why the new fade is given the group as its target too.
    // A killed fade also cannot go on to deactivate the object later.
    engine::Tweens::Kill(group);
    engine::Tween fade = engine::UITweens::Fade(*group, to, 0.25f).SetDelay(delay).SetTarget(group);
    if (disable) {
        // The callback holds a Ref, so an object destroyed before the fade ends is passed over by
        // SetActive.
        engine::Ref<engine::GameObject> object(&group->GetGameObject());
        fade.OnComplete([object] { SetActive(object, false); });
    }
}

void FadeOut(engine::GameObject* object, float to, bool disable, float delay) {
    // An object without a CanvasGroup ends at the other overload's null check: it neither fades
    // nor is deactivated, whatever disable says.
    if (object) FadeOut(object->GetComponent<engine::CanvasGroup>(), to, disable, delay);
}

// A menu piece without a canvas group of its own: its graphics fade out over 0.25 s, then it is
// deactivated.
void FadeAway(engine::GameObject* object) {
    if (!object || !object->ActiveSelf()) return;
    for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>())
        engine::UITweens::Fade(*graphic, 0.0f, 0.25f).SetTarget(graphic);
    engine::Ref<engine::GameObject> ref(object);
    // One timer of the same length as the fades switches the object off, since there may be many
    // graphics, or none, to report an end.
    engine::Tweens::DelayedCall(0.25f, [ref] { SetActive(ref, false); }, true).SetTarget(object);
}

// The scale to 0 over 0.25 s after `delay`; then the object is deactivated when `disable`.
void ScaleDown(engine::Transform* transform, bool disable, float delay) {
    if (!transform) return;
    engine::Tweens::Kill(transform);
    engine::Tween shrink = engine::TransformTweens::Scale(*transform, 0.0f, 0.25f).SetDelay(delay).SetTarget(transform);
    if (disable) {
        engine::Ref<engine::GameObject> object(&transform->GetGameObject());
        shrink.OnComplete([object] { SetActive(object, false); });
    }
}

bool SecretMission() { return Var::IsSecretMission(); }

}  // namespace

// ---- pure rules ----

float UIGameplay::MissionFill(const std::vector<MissionState>& missions) {
    // A claimed mission counts as 1, and so does one with an amount of 0, which avoids the
    // division. Progress beyond the amount is cut to 1. One claimed, one at 5 of 10 and one at 0
    // of 4 give 1.5 / 3 = 0.5.
    float sum = 0;
    for (const MissionState& m : missions)
        sum += m.claimed ? 1.0f : std::clamp(m.amount > 0 ? m.progress / m.amount : 1.0f, 0.0f, 1.0f);
    return sum / 3;  // the record holds three missions
}

// With perFrame 3, the guns 0, 3 and 6 are awaited and those between them are loaded directly. The
// max keeps a perFrame of 0 from dividing by zero.
bool UIGameplay::AwaitsGun(int index, int perFrame) { return index % std::max(perFrame, 1) == 0; }

// Works by child names: "Icon" shows when the button is unlocked, "Inactive" when it is locked. A
// button without an "Inactive" child only has its icon switched, and the reason is written only in
// the locked state.
void UIGameplay::ToggleButton(bool on, engine::GameObject* button, std::string_view reason) {
    if (!button) return;
    engine::Transform& t = button->GetTransform();
    if (engine::Transform* icon = t.Find("Icon")) icon->GetGameObject().SetActive(on);
    engine::Transform* inactive = t.Find("Inactive");
    if (!inactive) return;
    inactive->GetGameObject().SetActive(!on);
    if (on) return;
    if (engine::Text* text = inactive->GetGameObject().GetComponentInChildren<engine::Text>(true))
        text->SetText(reason);
}

bool UIGameplay::CanShowMainButtons() const { return LevelNumber() >= Remote().ui_main_buttons_enabled_level; }
bool UIGameplay::CanShowMissions() const { return LevelNumber() >= Remote().missions_level_requirement; }
bool UIGameplay::IsStoryAvailable() const { return LevelNumber() >= Remote().ui_story_enabled_level; }
// The comparison is strict, unlike the three above: with a limit of 5, level 5 is still locked and
// level 6 opens the house.
bool UIGameplay::IsHouseUIAvailable() const { return LevelNumber() > Remote().ui_house_enabled_level; }

// ---- menu ----

void UIGameplay::Awake() { ToggleBullets(false); }

void UIGameplay::Start() {
    if (UIController* ui = UIController::Instance()) ui->Show(type);

    const std::string title = SecretMission() ? screenkit::Text("secret_mission_n", "SECRET MISSION {0}",
                                                                Var::GetInt(Var::secret_mission_level) + 1)
                                              : screenkit::Text("level_n", "LEVEL {0}", LevelNumber());
    if (engine::Text* text = level.Get()) text->SetText(title);
    engine::Log::Info("UIGameplay: the menu shows \"", title, "\"");
    if (engine::Text* prompt = tapToPlay.Get()) {
        prompt->color = {1, 1, 1, 0.2f};
        // The prompt starts at alpha 0.2 and swings to 1 and back without end, so the tween is
        // kept in tapPulse_ for TransitionToGameplay and OnDisable to kill.
        tapPulse_ = engine::UITweens::Fade(*prompt, 1.0f, 0.75f)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetTarget(prompt);
    }
    // Without a world controller the menu counts as World_0, and neither of the two inside pieces
    // shows.
    const WorldId world = Worlds() ? Worlds()->GetWorldId() : WorldId::World_0;
    SetActive(inside, world == WorldId::World_1);
    SetActive(caveInside, world == WorldId::World_4);
    UpdateButtonsState();
    if (showDiceGame) {
        // OnOpenDiceGame checks the event's state itself, so the request is used up here even when
        // the board does not open.
        OnOpenDiceGame();
        showDiceGame = false;
    }
    // Fetched before the missions badge and UpdateMissionProgress below, which both read
    // _contracts.
    if (Gameplay* gameplay = Gameplay::Instance()) _contracts = engine::Ref<Contracts>(gameplay->GetComponent<Contracts>());
    // The weekly event's button, from the level that unlocks the secret missions.
    SetActive(diceButton, Var::GetInt(Var::secret_mission_level) > 0 && !SecretMission());
    SetActive(missionsNotification, !SecretMission() && _contracts.Get() && _contracts->CanPlaySecretMission());
    // While an interstitial covers the menu no time is stamped here; Update does it in the first
    // frame that finds showTime still 0.
    if (!Gameplay::IsInterstitialPlaying()) showTime = float(engine::Time::Elapsed());
    SetActive(houseNotification, HouseBadge());
    SetActive(storyNotification, false);
    SetBulletsPrefab(Var::GetCurrentWeapon());
    UpdateMissionProgress();
}

void UIGameplay::Update() {
    // 0 stands for "not stamped yet". The time goes out with the menu button events through
    // LogMenuButton, so it is set once and then left alone.
    if (showTime == 0) showTime = float(engine::Time::Elapsed());
}

void UIGameplay::UpdateButtonsState() {
    if (engine::RectTransform* row = buttons.Get()) row->GetGameObject().SetActive(CanShowMainButtons());
    // Outfits and guns have no level limit of their own; they depend only on the whole row being
    // shown above.
    ToggleButton(true, outfitsBtn.Get(), "");
    ToggleButton(true, gunsBtn.Get(), "");
    ToggleButton(CanShowMissions(), missionsBtn.Get(),
                 screenkit::Text("level_n", "LEVEL {0}", Remote().missions_level_requirement));
    ToggleButton(IsStoryAvailable(), storyBtn.Get(), screenkit::Text("level_n", "LEVEL {0}", Remote().ui_story_enabled_level));
    ToggleButton(IsHouseUIAvailable(), houseBtn.Get(), "");
    SetActive(storyText, LevelNumber() >= Remote().ui_main_buttons_story_text_from_level);
}

void UIGameplay::UpdateUI() {
    ++uiUpdates;
    WorldController* world = Worlds();
    const bool secret = SecretMission();
    // A secret mission wins over the world's level type, so the two banners are never on together,
    // and the progress strip shows only when neither is. With no world controller the level does
    // not count as a bonus.
    const bool bonus = !secret && world && world->GetCurrentLevelType() == Level::Type::Bonus;
    const bool strip = !secret && !bonus && CanShowMainButtons();
    if (UISecretMissionGameplay* banner = secretMission.Get()) banner->GetGameObject().SetActive(secret);
    if (UISecretMissionGameplay* banner = bonusLevel.Get()) banner->GetGameObject().SetActive(bonus);
    if (UIWorldProgress* progress = worldProgress.Get()) progress->GetGameObject().SetActive(strip);
    if (secret) {
        if (UISecretMissionGameplay* banner = secretMission.Get()) banner->UpdateData();
    } else if (bonus) {
        if (UISecretMissionGameplay* banner = bonusLevel.Get()) banner->UpdateData();
    } else if (UIWorldProgress* progress = worldProgress.Get()) {
        progress->UpdateData(false);
    }
}

void UIGameplay::GameReady() {
    SetActive(touchBlocker, false);
    if (UIChristmasEventHandler* handler = christmasHandler.Get()) handler->CheckForEvent();
}

void UIGameplay::LogMenuButton(std::string_view button) const { AnalyticsLogger::LogMenuButton(button, showTime); }

void UIGameplay::OnOpenCustomize() {
    if (weaponLoader) return;  // a load is running already
    engine::Routines::Start(*this, LoadGuns());
}

engine::Routine UIGameplay::LoadGuns() {
    // The loader doubles as the "load is running" flag that OnOpenCustomize tests, so it exists
    // from before the first wait until the models are in.
    weaponLoader = std::make_unique<DataLoader>();
    weaponLoader->BeginLoad();
    int perFrame = Remote().load_weapons_per_frame;
    if (perFrame <= 0) {
        engine::Log::Warning("UIGameplay: load_weapons_per_frame is ", perFrame, "; loading one gun model per frame");
        perFrame = 1;
    }
    // Every owned gun with a model: one loaded already is a cache hit.
    std::vector<const WeaponsData::WeaponData*> toLoad;
    // The catalogue may name a gun that has no data entry, a null one or no model name; each of
    // those is left out instead of failing the load.
    if (const GameResources* catalogue = GameResources::Instance())
        for (WeaponType gun : catalogue->unlocks.guns)
            if (auto it = catalogue->weaponsMap.find(gun); it != catalogue->weaponsMap.end() && it->second)
                if (!it->second->resourceRightName.empty()) toLoad.push_back(it->second);
    gunsAwaited = 0;
    for (int i = 0; i < int(toLoad.size()); ++i) {
        // Spreads the work over frames: 7 guns with perFrame 3 make three waits, and after each
        // wait up to two more guns load directly before the next one. A higher perFrame means
        // fewer waits but longer frames.
        if (AwaitsGun(i, perFrame)) {
            ++gunsAwaited;
            auto request = engine::Resources::LoadAsync<engine::Template>("Prefabs/Guns/" + toLoad[i]->resourceRightName);
            // The wait is named, not made inside the co_await: GCC 12 destroys the temporaries of a
            // co_await operand twice, and this one holds a share of the request.
            engine::Until loaded([request] { return request.IsDone(); });
            co_await loaded;
        } else {
            Weapons::GetPrefab(*toLoad[i]);
        }
    }
    weaponLoader->EndLoad();
    // Cleared before the screen opens; while it is set, OnOpenCustomize returns at once and the
    // guns could not be opened again.
    weaponLoader.reset();
    ShowPanel(UI::Customize);
    LogMenuButton("guns");
}

void UIGameplay::OnOpenOutfits() {
    ShowPanel(UI::Outfits);
    LogMenuButton("outfits");
}

void UIGameplay::OnOpenMissions() {
    if (!CanShowMissions()) return;
    // The contracts screen stays shut during a secret mission. The player gets a floating text at
    // the missions button instead, or at the origin if that button is not set, and no button event
    // is logged.
    if (SecretMission()) {
        if (UIController* ui = UIController::Instance()) {
            const engine::Vector3 at = missionsBtn.Get() ? missionsBtn->GetTransform().Position() : engine::Vector3{};
            ui->ShowFloatingText(VorlixKitLocalizedUIText::SafeGetText("complete_the_mission", "COMPLETE THE MISSION"), at);
        }
        return;
    }
    LogMenuButton("missions");
    ShowPanel(UI::Contracts);
}

void UIGameplay::OnContracts() { ShowPanel(UI::Contracts); }

void UIGameplay::OnStory() {
    if (IsStoryAvailable()) ShowPanel(UI::Story);
}

void UIGameplay::OnOpenHouse() {
    if (!IsHouseUIAvailable()) return;
    if (Base* base = Base::Instance()) base->Enter();  // the base shows its own screen
}

// Needs the weekly event's logic in an ACTIVE state; this build has none, so the button names the
// screen it would open.
// The board opens only while the week's board is open.
void UIGameplay::OnOpenDiceGame() {
    const UIWeeklyEventLogic* logic = UIWeeklyEventLogic::Find();
    if (logic && logic->status == UIWeeklyEventLogic::Status::ACTIVE) ShowPanel(UI::WeeklyEvent);
}

void UIGameplay::OnSettings() {
    LogMenuButton("settings");
    ShowPanel(UI::Settings);
}

void UIGameplay::OnExitSecretMission() {
    // The mission flag is dropped before the restart, so the menu that starts next reads ordinary
    // level progress.
    if (SecretMission()) Var::ToggleSecretMission(false);
    Gameplay::Restart(false);
}

void UIGameplay::OnQuit() {
    if (UIController* ui = UIController::Instance()) ui->OnBack();
}

void UIGameplay::OnExitHouse() {
    // The badge is worked out again here because a visit to the base can change what it has to
    // announce.
    SetActive(houseNotification, HouseBadge());
    VorlixKit::showInterstitial("ad_interstitial_base_exit", nullptr, 0);
}

void UIGameplay::OnExitDiceGame() {
    SetActive(houseNotification, HouseBadge());
    if (engine::GameObject* button = diceButton.Get())
        if (UIDiceButton* dice = button->GetComponentInChildren<UIDiceButton>(true)) dice->RefreshNotification();
}

// A request to show the badge during a run is turned into hiding it, since the menu it belongs to
// has left the screen.
void UIGameplay::SetMissionsNotification(bool on) { SetActive(missionsNotification, on && !inGameplay); }

void UIGameplay::UpdateMissionProgress() {
    const bool enabled = Remote().mission_progress_display_enabled == 1;
    const Contracts* contracts = _contracts.Get();
    const bool secretCompleted = contracts && contracts->data.secretCompleted;
    // The fill is computed only when the bar can be shown and the contracts are known. A completed
    // secret mission hides the bar below, so its fill no longer matters.
    if (enabled && contracts && !secretCompleted && CanShowMissions()) {
        std::vector<MissionState> missions;
        for (const Contracts::Contract& c : contracts->data.contracts)
            missions.push_back({c.claimed, float(contracts->GetProgressAmount(c)), float(c.amount)});
        if (UIFillMask* fill = missionProgress.Get()) fill->SetFillAmount(MissionFill(missions), false);
    }
    // Once the run has started the bar has left with the menu.
    SetActive(missionProgressObj, enabled && !secretCompleted && CanShowMissions() && !inGameplay);
}

void UIGameplay::CheckNewWorld() {
    WorldController* world = Worlds();
    if (!world) return;
    const int index = Var::GetWorld();
    // The banner needs a world that exists, its first level, and a world not announced yet; the
    // very first level of the game is left out. With world 2 and latest_new_world 1 it shows, then
    // 2 is stored, so the next call compares 2 < 2 and does nothing.
    if (index < int(world->GetWorlds().size()) && world->GetWorldData().level_index == 0 && Var::GetLevel() != 0 &&
        Var::GetInt(Var::latest_new_world) < index) {
        if (UIController* ui = UIController::Instance())
            if (UIHeader* banner = ui->GetHeader(Headers::NewWorld)) banner->GetGameObject().SetActive(true);
        // Stored even when the header was not found, so the world counts as announced either way.
        Var::SetInt(Var::latest_new_world, index);
    }
}

// ---- HUD ----

void UIGameplay::OnEnable() {
    // These handlers capture this, so each subscription is kept in a member that OnDisable resets.
    // A new one has to be added to the lists there as well, or it could call into a disabled or
    // destroyed screen.
    shoot_ = Player::OnShoot.Subscribe([this] { UseBullet(); });
    reload_ = Player::OnReload.Subscribe([this](int count, int max) { SetBullets(count, max); });
    toggleShooting_ = Player::OnToggleShooting.Subscribe([this](bool on) { ToggleBullets(on); });
    checkpoint_ = Player::OnCheckPointReached.Subscribe([this](int index) { OnCheckPoint(index); });
    weapon_ = Player::OnWeaponUpdate.Subscribe([this](WeaponType gun) { SetBulletsPrefab(gun); });
    boss_ = WaitMod::onEnterBoss.Subscribe([this] { OnEnterBoss(); });
    // Leaving through the pause screen: the hero and the camera stand still until the reload.
    home_ = UIPause::OnHomeSelected.Subscribe([] {
        if (Gameplay* gameplay = Gameplay::Instance()) gameplay->stopUpdating = true;
    });
    SubscribeMissions();
    diceExit_ = UIWeeklyEvent::OnExitDiceGame.Subscribe([this] { OnExitDiceGame(); });
    houseExit_ = UIBase::OnExitHouse.Subscribe([this] { OnExitHouse(); });
    diceMuffle_ = UIWeeklyEvent::OnMuffleMusic.Subscribe([] { Gameplay::MuffleMusic(300, 100, -3.5f); });
    diceUnMuffle_ = UIWeeklyEvent::OnUnMuffleMusic.Subscribe([] { Gameplay::UnMuffleMusic(); });
}

void UIGameplay::SubscribeMissions() {
    contractStarted_ = Contracts::OnContractStarted.Subscribe([this] { UpdateMissionProgress(); });
    contractCompleted_ = Contracts::OnContractCompleted.Subscribe([this] { UpdateMissionProgress(); });
    missionsBadge_ = UIContracts::OnMissionsNotification.Subscribe([this](bool on) { SetMissionsNotification(on); });
    // The missions screen covers the menu: the logo and the level title make way while it is open.
    auto fade = [this](float to, float time, float delay) {
        if (engine::CanvasGroup* logo = logoGroup.Get())
            engine::UITweens::Fade(*logo, to, time).SetDelay(delay).SetUnscaled();
        if (engine::Text* title = level.Get()) engine::UITweens::Fade(*title, to, time).SetDelay(delay).SetUnscaled();
    };
    missionsFadeOut_ = UIContracts::OnMenuFadeOut.Subscribe([fade](float delay) { fade(0, 0.35f, delay); });
    missionsFadeIn_ = UIContracts::OnMenuFadeIn.Subscribe([this, fade] {
        fade(1, 0.25f, 0);
        // The missions screen may have changed progress or claims, so the bar and the badge are
        // both brought up to date as the menu returns.
        UpdateMissionProgress();
        if (const Contracts* contracts = _contracts.Get())
            SetMissionsNotification(!SecretMission() && contracts->CanPlaySecretMission());
    });
}

void UIGameplay::OnDisable() {
    for (engine::Subscription* s : {&shoot_, &reload_, &toggleShooting_, &checkpoint_, &weapon_, &boss_, &home_}) s->Reset();
    for (engine::Subscription* s : {&diceExit_, &diceMuffle_, &diceUnMuffle_, &houseExit_}) s->Reset();
    for (engine::Subscription* s : {&contractStarted_, &contractCompleted_, &missionsBadge_, &missionsFadeOut_, &missionsFadeIn_})
        s->Reset();
    // The pulse loops for ever and would not end by itself.
    tapPulse_.Kill();
}

void UIGameplay::TransitionToGameplay(bool boss) {
    // Set before the pieces are faded, so that a contract event arriving from now on cannot switch
    // the mission bar or the badge on again.
    inGameplay = true;
    if (engine::RectTransform* row = buttons.Get()) {
        // The row takes no more taps while it slides out; without this a menu screen could still
        // be opened over the run that has just begun.
        if (auto* group = row->GetGameObject().GetComponent<engine::CanvasGroup>()) group->SetInteractable(false);
        // The row moves down by its own height: one 200 high goes to y = -200, with x unchanged.
        engine::UITweens::AnchorPosition(*row, {row->AnchoredPosition().x, -row->SizeDelta().y}, 0.25f)
            .SetEase(engine::Ease::InOutSine)
            .SetTarget(row);
    }
    if (engine::RectTransform* button = pause.Get()) button->GetGameObject().SetActive(true);
    if (ThanosPowerButton* power = powerButton.Get()) power->Toggle(ThanosPowerButton::CanBeActive());
    if (UIWorldProgress* progress = worldProgress.Get()) FadeOut(&progress->GetGameObject(), 0, true, 1);
    if (UISecretMissionGameplay* banner = secretMission.Get()) FadeOut(&banner->GetGameObject(), 0, true, 0.5f);
    if (UISecretMissionGameplay* banner = bonusLevel.Get()) FadeOut(&banner->GetGameObject(), 0, true, 0.5f);
    if (engine::CanvasGroup* logo = logoGroup.Get()) {
        // The logo fades without being disabled by the fade; the call below switches it off after
        // 2.5 s. That call has this panel as its target, so killing the logo's tweens does not
        // cancel it.
        FadeOut(logo, 0, false, 0);
        logo->SetInteractable(false);
        engine::Ref<engine::GameObject> object(&logo->GetGameObject());
        engine::Tweens::DelayedCall(2.5f, [object] { SetActive(object, false); }, true).SetTarget(this);
    }
    // The pulse has to stop first, or it would go on writing the prompt's alpha against the fade
    // to 0.
    tapPulse_.Kill();
    if (engine::Text* prompt = tapToPlay.Get()) {
        engine::Ref<engine::GameObject> object(&prompt->GetGameObject());
        engine::UITweens::Fade(*prompt, 0.0f, 0.25f).SetTarget(prompt).OnComplete([object] { SetActive(object, false); });
    }
    FadeOut(settings.Get(), 0, true, 0);
    FadeOut(quitButton.Get(), 0, true, 0);
    if (engine::GameObject* button = diceButton.Get()) {
        UIDiceButton* dice = button->GetComponentInChildren<UIDiceButton>();
        // The dice button plays its own way out when its component is found; otherwise the object
        // is simply switched off.
        if (dice) dice->Hide();
        else SetActive(diceButton, false);
    }
    // The rest of the menu goes with it, or it would lie across the fight.
    for (const engine::Ref<engine::GameObject>* piece : {&missionProgressObj, &storyText, &inside, &caveInside,
                                                         &missionsNotification, &houseNotification, &storyNotification})
        FadeAway(piece->Get());
    LogMenuButton("tap_to_start");
    // A boss level gets no stage pips. In other levels a fade already running on them is stopped
    // before they appear.
    if (!boss)
        if (engine::CanvasGroup* pips = stages.Get()) {
            engine::Tweens::Kill(pips);
            engine::UITweens::Fade(*pips, 1.0f, 0.25f).SetDelay(0.2f).SetTarget(pips);
        }
}

void UIGameplay::TransitionToGameOver() {
    gameOver = true;
    if (engine::RectTransform* holder = bullets.Get()) ScaleDown(holder, true, 0);
    if (engine::RectTransform* button = pause.Get()) ScaleDown(button, true, 0);
    // The parent of the pips is shrunk, not the pips alone, so whatever else sits under that
    // parent leaves with them.
    if (engine::CanvasGroup* pips = stages.Get())
        if (engine::Transform* parent = pips->GetTransform().Parent()) ScaleDown(parent, true, 0);
}

void UIGameplay::SetTotalCheckpoints(int count) {
    totalCheckpoints = count;
    engine::CanvasGroup* pips = stages.Get();
    if (!pips) return;
    engine::Log::Info("UIGameplay: ", count, " checkpoints, ", count > 1 ? count : 0, " stage pips");
    // A single checkpoint needs no row of stages, so the pips show only from two upwards.
    pips->GetGameObject().SetActive(count > 1);
    engine::Transform& row = pips->GetTransform();
    // The first child is the template for additional pips; an empty row has nothing to copy.
    if (row.ChildCount() == 0) return;
    // All are hidden first, so pips left from a longer level stay hidden: with 3 children and a
    // count of 2, the third remains off.
    for (int i = 0; i < row.ChildCount(); ++i) row.GetChild(i)->GetGameObject().SetActive(false);
    for (int i = 0; i < count; ++i) {
        // Existing children are used before new ones are made. With 3 children and a count of 5,
        // pips 0 to 2 are reused and two copies of the first are added to the row.
        engine::GameObject* pip = i < row.ChildCount() ? &row.GetChild(i)->GetGameObject()
                                                       : engine::Instantiate(&row.GetChild(0)->GetGameObject(), &row);
        pip->SetActive(true);
        // Reused pips may still be lit and copies take over the first one's state, so each is put
        // out here.
        if (UIToggle* toggle = pip->GetComponent<UIToggle>()) toggle->Toggle(false);
    }
}

void UIGameplay::OnCheckPoint(int index) {
    checkpointsDone = index;
    engine::CanvasGroup* pips = stages.Get();
    if (!pips) return;
    engine::Transform& row = pips->GetTransform();
    // The index works as a count of stages done: 2 lights pips 0 and 1. Being bounded by the
    // children as well, it accepts INT_MAX for "all done". Pips already on are skipped, so
    // repeating a checkpoint does not toggle them again.
    for (int i = 0; i < row.ChildCount() && i < index; ++i)
        if (UIToggle* toggle = row.GetChild(i)->GetGameObject().GetComponent<UIToggle>(); toggle && !toggle->IsOn())
            toggle->Toggle(true);
}

void UIGameplay::Pause() {
    TimeScaleController* time = TimeScaleController::Instance();
    if (!time) return;
    // This flips the state, so a call while paused resumes the game; the pause screen opens only
    // if the flip ended in a pause.
    time->TogglePause();
    if (time->IsPaused()) ShowPanel(UI::Pause);
}

void UIGameplay::OnBack() {
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->OnBack();
}

void UIGameplay::OnApplicationPause(bool paused) {
    // The pause button stands for a run in progress: TransitionToGameplay shows it and
    // TransitionToGameOver takes it away. Returning to the foreground arrives with paused false
    // and does nothing, so the player resumes by hand.
    if (!paused || !pause.Get() || !pause->GetGameObject().ActiveInHierarchy()) return;
    UIController* ui = UIController::Instance();
    const UIPanel* panel = ui ? ui->GetPanel<UIPanel>(UI::Pause) : nullptr;
    // Pause is a toggle, so calling it on a game that is already paused would set it running in
    // the background.
    if ((panel && panel->GetGameObject().ActiveSelf()) || TimeScaleController::GamePaused()) return;
    Pause();
}

void UIGameplay::SetBulletsPrefab(WeaponType type) {
    engine::RectTransform* holder = bullets.Get();
    if (!holder) return;
    // Starting from the default covers every miss: no catalogue, an unknown gun, a gun without an
    // indicator name, or one whose resource fails to load.
    std::shared_ptr<engine::Template> indicator = defaultBulletIndicator;
    const GameResources* catalogue = GameResources::Instance();
    const WeaponsData::WeaponData* gun = catalogue ? catalogue->GetWeaponData(type) : nullptr;
    if (gun && !gun->indicator.empty()) {
        if (auto own = engine::Resources::Load<engine::Template>(gun->indicator))
            indicator = std::move(own);
        else
            engine::Log::Error("UIGameplay: the ammo indicator \"", gun->indicator, "\" of ", gun->name,
                               " is missing; the default one shows");
    }
    // Goes from the last child to the first, so the remaining indices hold even if a child leaves
    // the list when it is destroyed.
    for (int i = holder->ChildCount() - 1; i >= 0; --i) engine::Destroy(&holder->GetChild(i)->GetGameObject());
    // Dropped along with the old children, so that with no replacement UseBullet and SetBullets
    // find nothing and do no harm. The new indicator gets its count from the next SetBullets.
    _bulletsIndicator.Reset();
    if (!indicator) return;
    if (engine::GameObject* built = engine::Instantiate(indicator.get(), holder))
        _bulletsIndicator = engine::Ref<BulletIndicator>(built->GetComponentInChildren<BulletIndicator>(true));
}

void UIGameplay::UseBullet() {
    if (BulletIndicator* indicator = _bulletsIndicator.Get()) indicator->UseBullet();
}

void UIGameplay::SetBullets(int count, int max) {
    if (engine::RectTransform* holder = bullets.Get()) {
        holder->GetGameObject().SetActive(true);
        if (auto* group = holder->GetGameObject().GetComponent<engine::CanvasGroup>()) {
            // A fade begun by ToggleBullets(false) would otherwise go on lowering the alpha and
            // switch the holder off at its end, hiding the ammo just set.
            engine::Tweens::Kill(group);
            group->alpha = 1;
        }
    }
    if (BulletIndicator* indicator = _bulletsIndicator.Get()) indicator->SetBullets(count, max);
    // bulletsShown_ limits this message to the first count the HUD receives; later reloads are not
    // logged.
    if (!bulletsShown_) engine::Log::Info("UIGameplay: the ammo indicator shows ", count, " of ", max);
    bulletsShown_ = true;
}

void UIGameplay::ToggleBullets(bool on) {
    // Once the boss fight has set _forceSet, shooting events no longer show or hide the ammo.
    if (_forceSet) return;
    engine::RectTransform* holder = bullets.Get();
    if (!holder) return;
    if (on) {
        holder->GetGameObject().SetActive(true);
        if (auto* group = holder->GetGameObject().GetComponent<engine::CanvasGroup>()) {
            engine::Tweens::Kill(group);
            group->alpha = 1;
        }
    } else {
        // Hiding takes 0.25 s and ends with the holder inactive. This is why showing, here and in
        // SetBullets, has to reactivate it as well as restore its alpha.
        FadeOut(&holder->GetGameObject(), 0, true, 0);
    }
}

void UIGameplay::OnEnterBoss() {
    // From here on ToggleBullets returns early, so the hero pausing his fire does not hide the
    // ammo. SetBullets still updates the count, and TransitionToGameOver still removes the holder,
    // since neither looks at this flag.
    _forceSet = true;
    if (engine::RectTransform* holder = bullets.Get()) holder->GetGameObject().SetActive(true);
}

#pragma once
// The home menu and the in-level HUD: one panel (Gameplay) with two roles. While the game waits
// for its first tap it is the home menu (the level title, "tap to play", the world strip or a
// banner, the main buttons with their level gates and badges, the mission bar); the first tap's
// TransitionToGameplay slides the menu away and brings in the pause button and the stage pips,
// and the ammo indicator follows the hero's gun from then on. The scene reloads after every level,
// so the menu is built from stored state at each start. The HUD only shows: it hears the hero's
// and the path's events and changes nothing they own.
//
// Level gates read the level number (stored level index + 1) against the remote keys: the button
// row and the world strip from ui_main_buttons_enabled_level on, missions from
// missions_level_requirement on, the story from ui_story_enabled_level on, the base strictly
// above ui_house_enabled_level. A locked button shows its "Inactive" child with the reason text;
// an open one its "Icon" child. Links to screens this build lacks show their button and log
// "Missing UI <id>" when pressed (the panel system's rule for an unregistered id).
#include <memory>
#include <string_view>
#include <vector>

#include "combat/indicators/ThanosPowerButton.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/time/Routine.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/records/WeaponTypes.h"
#include "game/UISecretMissionGameplay.h"
#include "game/UIWorldProgress.h"
#include "meta/winter/UIChristmasEventHandler.h"
#include "screens/UIPanel.h"
#include "screens/widgets/DataLoader.h"
#include "screens/widgets/UIFillMask.h"

class BulletIndicator;
class Contracts;

class UIGameplay : public UIPanel {
public:
    // When set, the next menu start opens the weekly event and clears it (the secret result sets it).
    static inline bool showDiceGame = false;

    // ---- menu (set in the scene) ----
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> tapToPlay;
    engine::Ref<engine::CanvasGroup> logoGroup;
    engine::Ref<engine::GameObject> settings;  // with a canvas group
    engine::Ref<engine::GameObject> inside, caveInside;
    engine::Ref<engine::RectTransform> buttons;  // with a canvas group
    engine::Ref<engine::GameObject> outfitsBtn, gunsBtn, missionsBtn, storyBtn, houseBtn;
    engine::Ref<engine::GameObject> missionsNotification, houseNotification, storyNotification;
    engine::Ref<engine::GameObject> diceButton;
    engine::Ref<UIFillMask> missionProgress;
    engine::Ref<engine::GameObject> missionProgressObj;
    engine::Ref<engine::GameObject> storyText;
    engine::Ref<engine::GameObject> touchBlocker;
    engine::Ref<UIChristmasEventHandler> christmasHandler;
    engine::Ref<UIWorldProgress> worldProgress;
    engine::Ref<UISecretMissionGameplay> secretMission, bonusLevel;
    // ---- HUD (set in the scene) ----
    engine::Ref<engine::RectTransform> bullets;  // with a canvas group: holds the ammo indicator
    engine::Ref<engine::CanvasGroup> stages;     // one UIToggle pip per checkpoint
    engine::Ref<engine::RectTransform> pause;
    std::shared_ptr<engine::Template> defaultBulletIndicator;
    engine::Ref<engine::GameObject> quitButton;  // the desktop's way out, with a canvas group; goes with the menu
    engine::Ref<ThanosPowerButton> powerButton;  // the stones power; shown from the run's start with six stones
    ENGINE_FIELDS_BASE(UIPanel, level, tapToPlay, logoGroup, settings, inside, caveInside, buttons, outfitsBtn,
                            gunsBtn, missionsBtn, storyBtn, houseBtn, missionsNotification, houseNotification,
                            storyNotification, diceButton, missionProgress, missionProgressObj, storyText,
                            touchBlocker, christmasHandler, worldProgress, secretMission, bonusLevel, bullets,
                            stages, pause, defaultBulletIndicator, quitButton, powerButton)

    // ---- run-time ----
    float showTime = 0;  // engine time at which the menu appeared (the menu-button analytics)
    std::unique_ptr<DataLoader> weaponLoader;
    engine::Ref<Contracts> _contracts;
    engine::Ref<BulletIndicator> _bulletsIndicator;
    bool _forceSet = false;  // boss fight: the ammo indicator no longer follows the shooting windows

    // What the HUD was told, for the screens that follow and for tests.
    int totalCheckpoints = 0;
    int checkpointsDone = 0;
    bool inGameplay = false;
    bool gameOver = false;
    int uiUpdates = 0;
    int gunsAwaited = 0;  // gun models of the last gun-model load that were loaded asynchronously

    // ---- the game controller ----
    void UpdateUI();
    void GameReady();
    // ---- menu buttons ----
    void OnOpenCustomize();
    void OnOpenOutfits();
    void OnOpenMissions();
    void OnContracts();
    void OnStory();
    void OnOpenHouse();
    void OnOpenDiceGame();
    void OnSettings();
    void OnExitSecretMission();
    // The quit button: the leave question (the panel system's back).
    void OnQuit();
    // ---- other screens ----
    void OnExitHouse();
    void OnExitDiceGame();
    void SetMissionsNotification(bool on);
    void UpdateMissionProgress();
    void CheckNewWorld();

    bool CanShowMainButtons() const;
    bool CanShowMissions() const;
    bool IsStoryAvailable() const;
    bool IsHouseUIAvailable() const;

    // ---- HUD ----
    void TransitionToGameplay(bool boss);
    void TransitionToGameOver();
    void SetTotalCheckpoints(int count);
    void OnCheckPoint(int index);
    void Pause();
    // The panel's back button: the game controller's back action.
    void OnBack();
    void SetBulletsPrefab(WeaponType type);
    void UseBullet();
    void SetBullets(int count, int max);
    void ToggleBullets(bool on);
    void OnEnterBoss();

    // One mission as the bar counts it.
    struct MissionState {
        bool claimed = false;
        float progress = 0;
        float amount = 1;
    };
    // The bar's fill: the sum of 1 per claimed mission, else clamp01(progress / amount), over 3.
    static float MissionFill(const std::vector<MissionState>& missions);
    // Whether gun i of a load is awaited (loaded asynchronously) with `perFrame` guns per frame.
    // A pacing of 0 or less is taken as 1 (every gun awaited).
    static bool AwaitsGun(int index, int perFrame);
    // Opening or locking a menu button: "Icon" when open, "Inactive" with the reason when locked.
    static void ToggleButton(bool on, engine::GameObject* button, std::string_view reason);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    static void ResetStatics() { showDiceGame = false; }

private:
    void UpdateButtonsState();
    void LogMenuButton(std::string_view button) const;
    engine::Routine LoadGuns();
    // The mission bar follows the missions model; the badge and the logo follow the missions screen.
    void SubscribeMissions();

    engine::Tween tapPulse_;
    bool bulletsShown_ = false;  // the first reload of the level is logged
    engine::Subscription shoot_, reload_, toggleShooting_, checkpoint_, weapon_, boss_, home_;
    engine::Subscription contractStarted_, contractCompleted_, missionsBadge_, missionsFadeOut_, missionsFadeIn_;
    engine::Subscription diceExit_, diceMuffle_, diceUnMuffle_, houseExit_;
};

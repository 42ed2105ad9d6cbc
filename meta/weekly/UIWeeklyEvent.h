#pragma once
// The weekly event's screen (panel WeeklyEvent, 17): the board, the status ribbons (board not open
// yet, no trusted time), the laps bar and the lap-reward cards, the time texts, the lower area with
// either the dice buttons (owned dice, or the advert and gems offers) or the rolling view, the
// auto-roll toggle, and the roll flow: a die rolls, the figure hops, the landing tile pays, lap
// rewards pop up one after another, and with auto-roll the next die follows by itself.
//
// The rules and the week record are UIWeeklyEventLogic's; the tile's pay and every lap reward are
// in the store before the die has finished rolling, the board and the header only show them
// afterwards. The screen keeps its own small record (the advert debt and the auto-roll choice).
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combat/tokens/UIWeeklyEventReward.h"
#include "combat/tokens/UIWeeklyEventRewardPopup.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/weekly/UIWeeklyEventDice.h"
#include "meta/weekly/UIWeeklyEventLogic.h"
#include "meta/weekly/UIWeeklyEventMap.h"
#include "screens/UIPanel.h"
#include "screens/WatchAdButton.h"
#include "screens/anim/UIFadeRewardCurrency.h"

class UIWeeklyEvent : public UIPanel,
                      public IWeeklyEventScreen,
                      public IWeeklyBoardListener,
                      public IRewardPopupParent {
public:
    // The screen's record, stored under KEY_STORE.
    struct Data {
        std::int64_t timestampAdTimeEnds = -1;  // end of the advert debt, Unix seconds; -1: no advert yet
        bool autoroll = true;
        bool defaults_set_for_171 = false;  // autoroll has taken the remote default on this device
        ENGINE_FIELDS(timestampAdTimeEnds, autoroll, defaults_set_for_171)
    };

    // One roll sequence's analytics record, sent as its JSON text.
    struct Analytics_RollResult {
        std::int32_t gems_sum = 0, bucks_sum = 0, dice_count = 0, puzzle_sum = 0, lap = 0;
        std::string roll_type;
        ENGINE_FIELDS(gems_sum, bucks_sum, dice_count, puzzle_sum, lap, roll_type)
    };

    // Heard by the game layer above: the home menu refreshes its badges when the screen closes; the
    // music is muffled while the screen shows.
    static inline engine::Event<> OnExitDiceGame, OnMuffleMusic, OnUnMuffleMusic;

    static constexpr std::string_view KEY_STORE = "KEY_UIWEEKLYEVENT_DATA_STORE";
    static constexpr std::string_view kAdPlacement = "ad_rewarded_weeklyevent_dice";

    // ---- set in the scene ----
    engine::Ref<UIWeeklyEventMap> map;
    engine::Ref<UIWeeklyEventRewardPopup> rewardPopup;
    engine::Ref<UIWeeklyEventRollingView> rollingView;
    engine::Ref<engine::GameObject> inputBlocker;
    engine::Ref<engine::Button> backButton;
    engine::Ref<UIWeeklyEventDice> pDice;
    engine::Ref<engine::Transform> diceParent;
    engine::Ref<UIWeeklyEventReward> pReward;
    engine::Ref<engine::RectTransform> rewardParent;
    engine::Ref<UIFadeRewardCurrency> pFadeReward;
    engine::Ref<engine::CanvasGroup> cooldownGroup, noInternetGroup;
    engine::Ref<engine::Transform> ribbonCooldown, ribbonNoInternet;
    float ribbonYAnimStart = 200, ribbonYAnimEnd = 0;
    engine::Ref<engine::Text> progressLabel;
    engine::Ref<engine::Image> progressBar, progressBarUnder;
    engine::Ref<engine::RectTransform> rollButtons, noDiceButtons;
    engine::Ref<engine::CanvasGroup> rollButtonsGroup, noDiceButtonsGroup;
    engine::Ref<engine::Transform> adDiceButton, gemDiceButton;
    engine::Ref<engine::Text> diceCountLabel, diceCountAdLabel, diceCountGemsLabel, gemsDicePriceLabel;
    engine::Ref<engine::GameObject> diceCountAd;
    engine::Ref<WatchAdButtonWithCooldown> adButtonLogic;
    engine::Ref<engine::GameObject> rollNextButton, lapCompleted, eventCompleted, notEnoughGems, diceLostLabel,
        fadeTextGems, fadeTextCash;
    engine::Ref<engine::Transform> buttonParent, progressParent, timeParent;
    engine::Ref<engine::Transform> toggleDot, toggleLocationOn, toggleLocationOff;
    engine::Ref<engine::Image> toggleBackgroundOn, toggleBackgroundOff;
    engine::Ref<engine::RectTransform> autoRollBlock;
    engine::Ref<engine::Text> timeThisWeekLeft, timeTillStart;
    ENGINE_FIELDS_BASE(UIPanel, map, rewardPopup, rollingView, inputBlocker, backButton, pDice, diceParent, pReward,
                       rewardParent, pFadeReward, cooldownGroup, noInternetGroup, ribbonCooldown, ribbonNoInternet,
                       ribbonYAnimStart, ribbonYAnimEnd, progressLabel, progressBar, progressBarUnder, rollButtons,
                       noDiceButtons, rollButtonsGroup, noDiceButtonsGroup, adDiceButton, gemDiceButton,
                       diceCountLabel, diceCountAdLabel, diceCountGemsLabel, gemsDicePriceLabel, diceCountAd,
                       adButtonLogic, rollNextButton, lapCompleted, eventCompleted, notEnoughGems, diceLostLabel,
                       fadeTextGems, fadeTextCash, buttonParent, progressParent, timeParent, toggleDot,
                       toggleLocationOn, toggleLocationOff, toggleBackgroundOn, toggleBackgroundOff, autoRollBlock,
                       timeThisWeekLeft, timeTillStart)

    // ---- run-time ----
    Data data;
    engine::Ref<UIWeeklyEventLogic> logic;
    std::vector<engine::Ref<UIWeeklyEventReward>> rewardList;
    std::vector<engine::Ref<UIWeeklyEventDice>> activeDice;
    float adButtonUpdateTimer = 0;  // seconds since the advert offer was last refreshed
    bool backButtonFunctionality = true;
    int lastRoll = -1;
    int currentRollType = 0;  // 0 owned dice, 1 bought with gems, 2 from an advert
    bool playedOpenAnim = false;
    bool initialized = false;
    std::optional<Analytics_RollResult> currentRollResult;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;

    void Show() override;
    void Hide() override;
    void Initialize();
    void OnCloseButton();
    void OnBackButton();
    bool ShouldShowNotification();
    static std::string GetTimeSpanString(std::int64_t seconds) { return UIWeeklyEventLogic::GetTimeSpanString(seconds); }
    void SetInputBlocked(bool blocked, bool backButtonEnabled);
    void ActivateViews(bool with_animation);
    // The views shown with their opening animation, once per screen life (the status is read
    // before ActivateViews, which may change it).
    void OpenViews(const UIWeeklyEventLogic& l);
    void OpenAnim();
    void UpdateProgress(bool with_animation);
    void InitRewards();
    void ShowButtonView(bool with_animation);
    void HideButtonView(bool with_animation);
    void ShowRollingView(bool with_animation);
    void HideRollingView(bool with_animation);
    void OpenRollButtons(bool with_animation);
    void OpenNoDiceButtons(bool with_animation);
    void SetDiceCount(int dc, bool updateButtons, bool with_animation);
    void InitDiceButtonLabels();
    void UpdateDiceButtonLabels();
    void RespawnDiceButtons();
    void UpdateAutoRollToggle(bool with_animation);
    void SetAutoRollToggleShown(bool shown, bool with_animation);
    std::int64_t GetAdButtonTimeRemainingTotal();
    std::int64_t GetAdButtonTimeRemainingNext();
    int GetAdDiceAvailableCount();
    bool IsAdButtonAvailable();
    void SetTimerForAd();
    void UpdateAdButtonState(bool allowStateChange);
    void LoadData();
    void SaveData() const;
    void Logic_OnTimerUpdated();
    void Logic_OnDataUpdated();
    void Logic_OnDataReset();
    void Add10Dice();

    // ---- the rolls ----
    void OnRollBasicButton();
    void OnAdForDiceButton();
    void OnGemsForDiceButton();
    void OnRollNextButton();
    void OnAutoRollToggle();
    void SpeedUpCurrentDice();
    void RollDice();
    void OnRollDone();
    void OnTileStand(UIWeeklyEventTile& tile) override;
    void OnPlayerFinishLap() override;
    void OnMapMoveStart() {}
    void OnMapMoveEnd() override;
    void OnRewardClaim(const UIWeeklyEventReward::RewardData& reward) override;
    void OnRewardPopupClaimed() { OnMapMoveEnd(); }
    void SpawnFadeText(WeeklyTile::RewardType forType, int value);
    void CompleteLap();

    UIWeeklyEventLogic* Logic();

private:
    void MakeRoll(int roll);
    void EndSequence();
    void TakeDie();
    // A die bought by gems or an advert: rolled at once with the auto-roll on, else the rolling view
    // opens for the player's tap.
    void RollBoughtDie();
    UIWeeklyEventLogic::Config Config();

    std::vector<engine::Subscription> logicEvents_;
    engine::Ref<UIWeeklyEventLogic> subscribedTo_;
};

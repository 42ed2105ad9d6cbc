#pragma once
// The missions screen (panel Contracts, 18): the period's three missions as cards, the count of
// claimed missions toward the secret mission, the time left in the period and, once all three are
// claimed, the button that plays the secret mission. All rules live in Contracts; the screen only
// asks and calls it. Every Show rebuilds the cards; ReloadUI rebuilds them without the opening
// animation, when the connection returns to the offline view and when the period runs out while
// the screen is open. Every animation runs on unscaled time.
//
// The home menu lives above this folder, so the screen tells it through the static events below:
// it fades its logo group and level text out as the screen opens and back as it closes, and sets
// its missions badge to what the screen says. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/missions/Contracts.h"
#include "meta/missions/UIContractItem.h"
#include "screens/UIPanel.h"
#include "screens/widgets/UISlicedProgress.h"

class UIContracts : public UIPanel {
public:
    // The opening's fade of the menu's logo and level text starts after `delay` unscaled seconds.
    static inline engine::Event<float> OnMenuFadeOut;
    static inline engine::Event<> OnMenuFadeIn;
    // The menu's missions badge: whether the secret mission can be played.
    static inline engine::Event<bool> OnMissionsNotification;

    static constexpr int kProgressTweenId = 1122;

    // ---- set in the scene ----
    engine::Ref<UIContractItem> contractItem;  // the card template (an inactive card of the screen)
    engine::Ref<engine::RectTransform> popup, contractsParent;
    engine::Ref<engine::Button> playButton, secretInfo;
    engine::Ref<engine::GameObject> checkmark, subtitle, nextMissionPanel, progressObject, noInternetPanel;
    engine::Ref<UISlicedProgress> contractsProgress;
    engine::Ref<engine::Text> contractsProgressText, topTimerText, nextMissionTimerText, title;
    engine::Ref<engine::CanvasGroup> timerCanvasGroup;
    engine::Ref<engine::Image> screenDarken, background, infoBg;
    engine::Color screenDarkenColor{0, 0, 0, 1};
    engine::Color screenFadeoutColor{0, 0, 0, 1};
    ENGINE_FIELDS_BASE(UIPanel, contractItem, popup, contractsParent, playButton, secretInfo, checkmark, subtitle,
                       nextMissionPanel, progressObject, noInternetPanel, contractsProgress, contractsProgressText,
                       topTimerText, nextMissionTimerText, title, timerCanvasGroup, screenDarken, background, infoBg,
                       screenDarkenColor, screenFadeoutColor)

    // ---- run-time ----
    std::vector<engine::Ref<UIContractItem>> items;
    engine::Ref<Contracts> contracts;
    std::int64_t shownTimestamp = -1;  // the last remaining time written to the timers
    float backgroundFade = 1;          // the background's designed alpha
    bool animateShow = true;
    bool showingOffline = false;
    float timerUpdate = 1;  // seconds
    float autoshowDelay = 0;  // seconds before the next opening animation

    void Show() override;
    void Hide() override;
    void Update() override;

    void OnClaimContract(UIContractItem& item);
    void OnPlayButton();
    void OnSecretMissionInfo();
    void ReloadUI();
    Contracts* GetContracts() const { return contracts.Get(); }
    void UpdateSecretMissionProgress(bool withAnimation);
    void ShowSecretMissionAvailable();
    void UpdateTimers();

    static std::string GetTimeLeftString(std::int64_t seconds);
    // Up to a day "HH:MM:SS" (hours past 99 keep their digits); from a whole day on "{0} DAYS".
    static std::string GetTimeSpanString(std::int64_t seconds);

    // Finds Contracts and reads the background's alpha; run when the screen object is first created.
    void Init();
    void Awake() override { Init(); }

private:
    void CreateCards();
};

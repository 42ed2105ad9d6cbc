#pragma once
// The home menu's weekly event button: the week's grand prize as a card, the time left, a question
// mark while the board is not open yet, an offline look without trusted time, and a badge when
// there is something to roll. It follows the rules' events while enabled. Main thread only.
#include "combat/tokens/UIWeeklyEventReward.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UIWeeklyEventLogic;

class UIDiceButton : public engine::Component {
public:
    engine::Ref<engine::Text> timeLeftText;
    engine::Ref<engine::GameObject> noInternet, questionMarkIcon, notificationBubble;
    std::string backgroundActive, backgroundTimer;  // sprite paths
    engine::Ref<engine::Image> background;
    engine::Ref<UIWeeklyEventReward> rewardItem;
    ENGINE_FIELDS(timeLeftText, noInternet, backgroundActive, backgroundTimer, background, questionMarkIcon, rewardItem,
                  notificationBubble)

    UIWeeklyEventReward::RewardData rewardData;  // the prize last shown
    engine::Ref<UIWeeklyEventLogic> logic;
    engine::Ref<engine::RectTransform> rect;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The button's press: the home menu opens the board only while it is open.
    void OnClick();
    // Slides out to the left and switches off (the run starts).
    void Hide();
    void RefreshNotification();
    void UpdateData();
    void UpdateTime();
    UIWeeklyEventReward::RewardData GetRewardData() const;

private:
    std::vector<engine::Subscription> events_;
};

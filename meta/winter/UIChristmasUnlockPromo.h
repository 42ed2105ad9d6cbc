#pragma once
// The winter event's reward panel (38): grants the prizes whose gift requirement is met, the
// winter outfit first and then the winter gun, each through the reward popup, and tells the menu
// once it hides.
#include "combat/tokens/UIWeeklyEventRewardPopup.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "screens/UIPanel.h"

class UIChristmasUnlockPromo : public UIPanel {
public:
    static inline engine::Event<> onChristmasRewardsReceived;

    engine::Ref<UIWeeklyEventRewardPopup> popup;
    engine::Ref<engine::Image> bg;
    ENGINE_FIELDS_BASE(UIPanel, popup, bg)

    bool CanShow();
    void Show() override;
    void Hide() override;

private:
    void ShowOutfit();
    void ShowWeapon();

    bool _unlockWeapon = false, _unlockOutfit = false, _unlocksTriggered = false;
};

#pragma once
// The winter event's part of the home menu: the normal or the snow logo, the offline badge, the
// icon, the title, and the two gift counters. Its check finds a running event, shows the counters
// and tells the game, which hands the level's enemies their gifts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Text.h"

class UIPresent;

class UIChristmasEventHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> oldLogo, newLogo, offline, icon;
    engine::Ref<engine::Text> eventText;
    ENGINE_FIELDS(oldLogo, newLogo, offline, icon, eventText)

    static inline bool holdingForUpdate = false;  // a promo is starting the run
    static inline engine::Event<> OnEventCheck;   // the check of every enabled handler

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void CheckForEvent();
    void UpdateLogo();

    bool WasActivated() const { return _wasActivated; }
    static void ResetStatics() { holdingForUpdate = false; }

private:
    std::vector<engine::Ref<UIPresent>> _presents;
    bool _wasActivated = false;
    engine::Subscription check_;
};

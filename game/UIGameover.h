#pragma once
// The game-over screen (panel GameOver), opened by the level handler after a lost level or secret
// mission. When it first starts it plays its sound, offers the rewarded skip only when that advert
// is available (asked again when the level-failed interstitial, which keeps every advert busy,
// closes; not looked at after that), titles the loss and shows the way home
// only in a secret mission. Every way out but the skip reloads the game scene without saving; a
// watched skip advert raises OnSkipSelected, which the game controller turns into a skipped level.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "screens/UIPanel.h"

class UIGameover : public UIPanel {
public:
    static inline engine::Event<> OnSkipSelected;

    engine::Ref<engine::Text> missionText;  // the title
    engine::Ref<engine::GameObject> skipBtn;
    engine::Ref<engine::GameObject> homeBtn;
    ENGINE_FIELDS_BASE(UIPanel, missionText, skipBtn, homeBtn)

    bool skipOffered = false;  // the skip button is shown

    static constexpr std::string_view GetAdID() { return "ad_rewarded_skip_level"; }

    void Start() override;

    // The rewarded skip; a closed or failed advert changes nothing.
    void OnSkip();
    // The skip advert was watched: OnSkipSelected, then the panel hides.
    void OnSkipped();
    // Reloads without saving, then asks for the restart interstitial.
    void OnRestart();
    // Ends a running secret mission, then reloads without saving.
    void OnHome();

private:
    void OfferSkip();
    engine::Routine AskAfterInterstitial();
};

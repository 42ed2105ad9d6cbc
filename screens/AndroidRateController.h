#pragma once
// The game's own rate-the-app panel (panel AndroidRateUs): the dialog scales in 0.25 s after the
// panel starts, the player picks stars, and the rate button opens the store's page of this
// application, hiding the panel 0.5 s later. `onHide` runs once, at the next hide. "Later" (the
// close and back buttons) hides it at once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "screens/UIPanel.h"


// One star of the panel; `index` is its rank, set in the scene.
class StarScript : public engine::Component {
public:
    std::int32_t index = 0;
    engine::Ref<engine::GameObject> activeState, inactiveState;
    ENGINE_FIELDS(index, activeState, inactiveState)

    // Both states hidden, then the chosen one shown.
    void refreshState(bool active);
};

class AndroidRateController : public UIPanel {
public:
    engine::Ref<engine::GameObject> popup;  // the dialog
    engine::Ref<engine::Button> rate;
    engine::Color backgroundColor{0.1f, 0.15f, 0.35f, 0.85f};
    std::vector<engine::Ref<engine::GameObject>> stars;  // each with a StarScript
    ENGINE_FIELDS_BASE(UIPanel, popup, rate, backgroundColor, stars)

    std::int32_t selectedStars = 0;
    std::function<void()> onHide;
    engine::Vector3 defaultPopupScale{1, 1, 1};

    // This application's identifier in the store, and its store page (opened by the rate button).
    static constexpr std::string_view kApplicationId = "net.slowmo.shooter";
    static std::string StoreLink();

    void Start() override;
    void animate();
    // `star`: the pressed star's object.
    void pressedStar(engine::GameObject& star, bool animate);
    void didSelectAndroidRateRate();
    void Hide() override;
    void Later() { Hide(); }
};

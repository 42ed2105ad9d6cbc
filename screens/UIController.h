#pragma once
// The panel system of a scene: on the screens' canvas, it registers every UIPanel below it under
// its UI id, every UIHeader under its Headers id and every FloatingText into a pool when it is
// created, before any screen runs. Screens are opened, closed and found only through it.
//
// An id that no panel registered is logged as the error "Missing UI <name>" by Show, TryToShow,
// ShowAndReturn and Hide, which then go on; ShowAndReturn returns null for it and GetPanel gives
// null. GetHeader logs a header id that no header registered and gives null, so the caller goes
// on without it.
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Selectable.h"
#include "foundation/Debugger.h"
#include "screens/UI.h"
#include "screens/UIPanel.h"

class UIHeader;
class FloatingText;
class IPromo;

class UIController : public engine::Component {
public:
    // The controller of the loaded scene; null before it is created and once it is destroyed.
    static UIController* Instance() { return instance_; }
    // The debug panel switch (the debug tools' own switch until they land): false at start.
    static inline bool& debugEnabled = Debugger::enabled;

    engine::Ref<engine::GameObject> menuBlik;   // active exactly when no panel but Gameplay is open
    engine::Ref<engine::GameObject> DebugUI;    // the debug panel
    engine::Ref<engine::Button> debugButton;    // toggles the debug panel
    bool deviceDebug = false;                   // debug allowed whatever the remote switch says
    ENGINE_FIELDS(menuBlik, DebugUI, debugButton, deviceDebug)

    std::map<UI, engine::Ref<UIPanel>> panels;
    std::map<Headers, engine::Ref<UIHeader>> headers;
    std::vector<IPromo*> promos;  // registered panels that carry the promo contract, in hierarchy order
    std::vector<FloatingText*> texts;

    void Show(UI id);
    // As Show, but the panel's Show runs only when its object is not active already.
    void TryToShow(UI id);
    // As Show, returning the panel (to set its one-shot callbacks); null for an unregistered id,
    // which also skips the panel change.
    UIPanel* ShowAndReturn(UI id);
    template <class T> T* ShowAndReturn(UI id);
    void Hide(UI id);
    // The registered panel as a T; null when missing or of another type. Shows nothing.
    template <class T> T* GetPanel(UI id) const;
    UIHeader* GetHeader(Headers id) const;

    // menuBlik on exactly when every registered panel other than Gameplay is inactive.
    void OnPanelChange();
    // Shows QuitGame (wired to a control in the scene).
    void OnBack();
    // A rising text at the world point, from the first pooled text that is the first child of its
    // parent; ignored when none is. Defaults: white text, grey outline. Runs on unscaled time.
    void ShowFloatingText(std::string_view text, const engine::Vector3& worldPosition,
                         std::optional<engine::Color> textColor = std::nullopt,
                         std::optional<engine::Color> outlineColor = std::nullopt, float time = 0.5f);
    // Flips the debug switch, kept only where debug is allowed.
    void ToggleDebug();

    void Awake() override;
    void OnDestroy() override;

private:
    UIPanel* Find(UI id) const;
    void ToggleDebugUI();
    bool DebugAllowed() const;

    static inline UIController* instance_ = nullptr;
};

template <class T> T* UIController::ShowAndReturn(UI id) {
    UIPanel* panel = ShowAndReturn(id);
    return panel ? panel->GetComponent<T>() : nullptr;
}

template <class T> T* UIController::GetPanel(UI id) const {
    return dynamic_cast<T*>(Find(id));
}

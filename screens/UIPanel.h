#pragma once
// The base of every screen. A panel is shown by activating its object and hidden by deactivating
// it; what draws over what is the order of the panels under the canvas. It registers with the
// scene's UIController under `type` when the controller is created.
#include <functional>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "screens/UI.h"

class UIPanel : public engine::Component {
public:
    UI type = UI::Invalid;
    // In templates "uiType", as "type" names the component there.
    ENGINE_FIELDS(("uiType", type))

    // One-shot: run at the start (onClose) and at the end (onClosed) of the next Hide, then
    // cleared. A callback stored into onClose by onClose itself is dropped.
    std::function<void()> onClose;
    std::function<void()> onClosed;

    // Activates the object and sends the screen event (the id's name, lower-cased). The
    // controller, not the panel, re-evaluates the panel change.
    virtual void Show();
    // onClose, deactivation, the controller's panel change (when a controller exists), onClosed.
    virtual void Hide();
    // Makes the panel's canvas group (if any) non-interactable, then restarts the game scene
    // through the fader, flushing the store first when `save`.
    void Restart(bool save);
};

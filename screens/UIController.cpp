/*
 * Collects the panels, headers and floating texts below the canvas once, in Awake, and answers
 * later requests from those maps and lists. Show, TryToShow, ShowAndReturn and Hide look the panel
 * up with Find, act on it, and then let OnPanelChange recompute the menu object from which panels
 * are active. Objects added under the canvas after Awake are not picked up.
 */
#include "screens/UIController.h"


#include "engine/core/Log.h"
#include "foundation/VorlixKit.h"
#include "screens/FloatingText.h"
#include "screens/IPromo.h"
#include "screens/UIHeader.h"

void UIController::Awake() {
    instance_ = this;
    panels.clear();
    promos.clear();
    // The argument true includes inactive objects; without it, panels that start hidden would not
    // be registered.
    for (UIPanel* panel : GetGameObject().GetComponentsInChildren<UIPanel>(true)) {
        auto [it, added] = panels.emplace(panel->type, panel);
        if (!added) {
            engine::Log::Error("UIController: two panels registered as ", EnumName(panel->type), " ('",
                               it->second->GetGameObject().Path(), "' and '", panel->GetGameObject().Path(),
                               "'); the first is kept");
            // A duplicate is left out of promos too, so a promo in the list belongs to a panel
            // that can be found by id.
            continue;
        }
        if (IPromo* promo = panel->GetGameObject().GetComponent<IPromo>()) promos.push_back(promo);
    }
    headers.clear();
    for (UIHeader* header : GetGameObject().GetComponentsInChildren<UIHeader>(true))
        if (!headers.emplace(header->type, header).second)
            engine::Log::Error("UIController: two headers registered as ", EnumName(header->type), "; the first is kept");
    texts.clear();
    for (FloatingText* text : GetGameObject().GetComponentsInChildren<FloatingText>(true)) {
        texts.push_back(text);
        // Pooled texts start hidden, whatever state the scene left them in.
        text->GetGameObject().SetActive(false);
    }
    ToggleDebugUI();
}

void UIController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

UIPanel* UIController::Find(UI id) const {
    auto it = panels.find(id);
    // The stored reference can itself be empty, so callers must test for null even when the id was
    // registered.
    return it == panels.end() ? nullptr : it->second.Get();
}

void UIController::Show(UI id) {
    if (UIPanel* panel = Find(id)) panel->Show();
    else engine::Log::Error("Missing UI ", EnumName(id));
    OnPanelChange();
}

void UIController::TryToShow(UI id) {
    if (UIPanel* panel = Find(id)) {
        // An active panel is left alone, which avoids a second screen event for the same opening.
        if (!panel->GetGameObject().ActiveSelf()) panel->Show();
    } else {
        engine::Log::Error("Missing UI ", EnumName(id));
    }
    OnPanelChange();
}

UIPanel* UIController::ShowAndReturn(UI id) {
    UIPanel* panel = Find(id);
    if (!panel) {
        engine::Log::Error("Missing UI ", EnumName(id));
        return nullptr;
    }
    panel->Show();
    OnPanelChange();
    return panel;
}

void UIController::Hide(UI id) {
    if (UIPanel* panel = Find(id)) panel->Hide();
    else engine::Log::Error("Missing UI ", EnumName(id));
    OnPanelChange();
}

UIHeader* UIController::GetHeader(Headers id) const {
    const auto it = headers.find(id);
    if (it != headers.end() && it->second) return it->second.Get();
    engine::Log::Error("Missing header ", EnumName(id), " (UIController on '", Name(),
                       "'); add a UIHeader of that id under the canvas");
    return nullptr;
}

void UIController::OnPanelChange() {
    engine::GameObject* blik = menuBlik.Get();
    if (!blik) return;
    bool anyOpen = false;
    // Gameplay is ignored: with only Gameplay active the menu object stays on, and with Gameplay
    // and Shop active it goes off.
    for (const auto& [id, panel] : panels)
        if (id != UI::Gameplay && panel && panel->GetGameObject().ActiveSelf()) anyOpen = true;
    blik->SetActive(!anyOpen);
}

void UIController::OnBack() { Show(UI::QuitGame); }

void UIController::ShowFloatingText(std::string_view text, const engine::Vector3& worldPosition,
                                    std::optional<engine::Color> textColor, std::optional<engine::Color> outlineColor,
                                    float time) {
    for (FloatingText* floating : texts) {
        // Being the first child marks a text as available. The search stops at the first match, so
        // one call uses at most one text.
        if (floating->GetTransform().GetSiblingIndex() != 0) continue;
        floating->Set(text, worldPosition, textColor.value_or(engine::Color(1, 1, 1, 1)),
                      outlineColor.value_or(engine::Color(0.5f, 0.5f, 0.5f, 1)), time);
        return;
    }
}

bool UIController::DebugAllowed() const { return deviceDebug || VorlixKit::gameConfig().debug_enabled == 1; }

void UIController::ToggleDebug() {
    // Switching off works everywhere, switching on needs permission: on becomes off, and off
    // becomes on only if DebugAllowed, otherwise it stays off.
    debugEnabled = !debugEnabled && DebugAllowed();
    ToggleDebugUI();
}

void UIController::ToggleDebugUI() {
    // The button is only ever hidden here. Where debug is allowed it keeps the state it has in the
    // scene.
    if (!DebugAllowed())
        if (engine::Button* button = debugButton.Get()) button->GetGameObject().SetActive(false);
    if (engine::GameObject* debug = DebugUI.Get()) debug->SetActive(debugEnabled);
}

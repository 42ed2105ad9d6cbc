#pragma once
// Stand-in for the outfit-unlock screen (panel Unlock), to be replaced by the collection's own
// code: its one-shot hide callback runs after it has hidden.
#include <functional>
#include <utility>

#include "screens/UIPanel.h"

class UIUnlockCharacter : public UIPanel {
public:
    std::function<void()> onHide;

    void Hide() override {
        UIPanel::Hide();
        if (auto hide = std::exchange(onHide, nullptr)) hide();
    }
};

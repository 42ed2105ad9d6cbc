#pragma once
// Stand-in for the rate prompt (panel AndroidRateUs), to be replaced by the prompt's own code: a
// tap anywhere closes it, and its one-shot hide callback runs after it has hidden.
#include <functional>
#include <utility>

#include "screens/UIPanel.h"

class AndroidRateController : public UIPanel {
public:
    std::function<void()> onHide;

    void Hide() override {
        UIPanel::Hide();
        if (auto hide = std::exchange(onHide, nullptr)) hide();
    }
    void Later() { Hide(); }
};

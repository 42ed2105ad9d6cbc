#pragma once
// The new-world banner (header NewWorld): each time it is enabled it shows the current world's
// icon on its "Icon" child, slides down into view, stays 2 s, slides back up and deactivates.
// The icon comes through currentWorldIcon, which the level folder (owner of the worlds) sets.
#include <functional>
#include <string>

#include "engine/time/Tween.h"
#include "screens/UIHeader.h"

class UINewWorld : public UIHeader {
public:
    engine::Sequence seq;

    // The sprite of the current world; unset: the icon stays as it is.
    static inline std::function<std::string()> currentWorldIcon;
    static void ResetStatics() { currentWorldIcon = nullptr; }

    void OnEnable() override;
};

#pragma once
// The no-connection panel (panel CheckConnection): it closes itself once the device reports any
// internet reachability.
#include "screens/UIPanel.h"

class UICheckConnection : public UIPanel {
public:
    void Update() override;
};

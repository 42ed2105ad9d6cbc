#pragma once
// Stand-in for the missions screen (panel Contracts), to be replaced by the missions' own code:
// the delay before it shows itself.
#include "screens/UIPanel.h"

class UIContracts : public UIPanel {
public:
    float autoshowDelay = 0;  // seconds
};

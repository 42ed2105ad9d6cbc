/*
 * Yes only logs and raises a flag; the panel stays open.
 */
#include "screens/UIExit.h"

#include "engine/core/Log.h"

void UIExit::OnYes() {
    engine::Log::Info("UIExit: quit confirmed");
    quitRequested = true;
}

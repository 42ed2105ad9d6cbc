#include "game/UILevelCompleted.h"

#include "foundation/TimeScaleController.h"
#include "level/patterns/Level.h"

void UILevelCompleted::SetLevel(Level* won) { level = engine::Ref<Level>(won); }

void UILevelCompleted::Show() {
    UIPanel::Show();
    if (TimeScaleController* time = TimeScaleController::Instance()) {
        time->ToggleUpdating(false);
        time->SetScale(1);
    }
}

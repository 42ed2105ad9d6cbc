#pragma once
// The winter event's panel (37), also a promo: it starts the run on server time and shows the
// days left. Skipped once, the promo is offered again at the next check, at any level.
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Text.h"
#include "screens/IPromo.h"
#include "screens/UIPanel.h"

class UIChristmasPromo : public UIPanel, public IPromo {
public:
    engine::Ref<engine::Text> daysLeft;
    ENGINE_FIELDS_BASE(UIPanel, daysLeft)

    bool CanShow() override;
    void Open() override;
    void OnSkip() override;

    void Show() override;
    void Hide() override;

private:
    void DrawText();
};

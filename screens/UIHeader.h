#pragma once
// The base of every header: a strip that stays above panels (the currency header and others),
// registered with the UIController under `type`. Screens that want it over themselves move it
// with BringTo when shown and put it back with BringBackToLastSiblingIndex when hidden.
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "screens/UI.h"

class UIHeader : public engine::Component {
public:
    Headers type = Headers::Money;
    // In templates "headerType", as "type" names the component there.
    ENGINE_FIELDS(("headerType", type))

    int lastSiblingIndex = -1;  // the position remembered by BringTo; -1 before the first

    // Remembers the current sibling position, then moves there.
    void BringTo(int index);
    // Back to lastSiblingIndex when it is 0 or more; it stays remembered.
    void BringBackToLastSiblingIndex();
    void BringToNoRestore(int index);
};

/*
 * Moves a header among its siblings with one remembered position, so a second BringTo before the
 * restore overwrites the first.
 */
#include "screens/UIHeader.h"

#include "engine/core/Transform.h"

void UIHeader::BringTo(int index) {
    lastSiblingIndex = GetTransform().GetSiblingIndex();
    GetTransform().SetSiblingIndex(index);
}

void UIHeader::BringBackToLastSiblingIndex() {
    if (lastSiblingIndex >= 0) GetTransform().SetSiblingIndex(lastSiblingIndex);
}

void UIHeader::BringToNoRestore(int index) { GetTransform().SetSiblingIndex(index); }

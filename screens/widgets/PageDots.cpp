/*
 * Grows the row to the page count, then colours every dot by its place among its siblings, counted
 * from 0.
 */
#include "screens/widgets/PageDots.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"

using namespace engine;

void PageDots::InitPages(int pageCount) {
    Transform& row = GetTransform();
    Transform* first = row.GetChild(0);
    if (!first) {
        Log::Error("Missing child object!");
        return;
    }
    // A failed copy leaves the child count unchanged, so without the break this would loop for
    // ever.
    while (row.ChildCount() < pageCount)
        if (!Instantiate(&first->GetGameObject(), &row)) break;
    TogglePage(0);
}

void PageDots::TogglePage(int page) {
    for (Image* dot : GetGameObject().GetComponentsInChildren<Image>())
        dot->color = dot->GetTransform().GetSiblingIndex() == page ? active : inactive;
}

/*
 * Sets all five counters on or off from one list, then rebuilds the layout around them, so a view
 * left out of the list is hidden and an empty list hides all.
 */
#include "screens/header/UICurrencyHeader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void UICurrencyHeader::ShowCurrencyViews(const std::vector<CurrencyView>& views) {
    auto show = [&](Component* counter, CurrencyView view) {
        if (counter) counter->GetGameObject().SetActive(std::find(views.begin(), views.end(), view) != views.end());
    };
    show(money.Get(), CurrencyView::Money);
    show(gems.Get(), CurrencyView::Gems);
    show(keys.Get(), CurrencyView::Keys);
    show(hammers.Get(), CurrencyView::Hammers);
    show(puzzles.Get(), CurrencyView::Puzzles);
    // The layout may sit on the header or on the counters' common parent.
    Component* any = money.Get();
    // With neither money nor gems assigned, the header's own transform is rebuilt, even if other
    // counters exist.
    if (!any) any = gems.Get();
    RectTransform* row = any ? RectTransform::Of(any->GetTransform().Parent()) : RectTransform::Of(&GetTransform());
    if (row) LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
}

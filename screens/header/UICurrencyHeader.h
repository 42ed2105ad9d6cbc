#pragma once
// The currency header (header Money): the five counters under one horizontal layout. Screens
// pick the counters they want with ShowCurrencyViews; the visible ones close up at once. It
// starts with money and gems only.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "screens/UIHeader.h"
#include "screens/header/UICurrencyCounters.h"

class UICurrencyHeader : public UIHeader {
public:
    enum class CurrencyView : int { Money = 0, Gems = 1, Keys = 2, Hammers = 3, Puzzles = 4 };

    engine::Ref<UIMoney> money;
    engine::Ref<UIGems> gems;
    engine::Ref<UIKeys> keys;
    engine::Ref<UIHammers> hammers;
    engine::Ref<UIPuzzles> puzzles;
    ENGINE_FIELDS_BASE(UIHeader, money, gems, keys, hammers, puzzles)

    void ShowCurrencyViews(const std::vector<CurrencyView>& views);

    void Start() override { ShowCurrencyViews({CurrencyView::Money, CurrencyView::Gems}); }
};

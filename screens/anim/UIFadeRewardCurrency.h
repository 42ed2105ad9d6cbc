#pragma once
// The "+amount" pop-up of a currency: the kind's icon and label fade in, rise and grow, then rise
// further and fade out; the whole run ends `delay` + 1.375 s after Play. Default clock.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class UIFadeRewardCurrency : public engine::Component {
public:
    enum class CurrencyType : int { CASH = 0, HAMMERS = 1, GEMS = 2, PUZZLE = 3 };

    bool destroyOnComplete = false;
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::GameObject> iconCash, iconGems, iconHammers, iconPuzzle;
    engine::Ref<engine::Text> valueLabel;
    ENGINE_FIELDS(destroyOnComplete, cg, iconCash, iconGems, iconHammers, iconPuzzle, valueLabel)

    // Returns the pop-up's sequence.
    engine::Sequence Play(CurrencyType t, int amount, float delay);
};

#pragma once
// Confetti: when created, every child present then is copied `copies` times under the same
// parent; before the first frame the pieces are spread over `divisions` columns of the rect
// (shuffle), and 0.1 s later (unscaled) each falls from where it is to 200 units left of it at
// the rect's bottom, for ever, with a start delay that grows with its column. Default clock.
// A `divisions` below 1 is taken as 1.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Ease.h"
#include "engine/ui/RectTransform.h"

class UIConfetti : public engine::Component {
public:
    int copies = 10;
    bool shuffle = true;
    int divisions = 4;
    int fallTime = 3;  // seconds
    engine::Ease easing = engine::Ease::Linear;
    float maxRandomDelay = 2;
    ENGINE_FIELDS(copies, shuffle, divisions, fallTime, easing, maxRandomDelay)

    std::vector<engine::Ref<engine::RectTransform>> _confetti;

    void Shuffle();
    void Fall();
    int Divisions() const { return divisions < 1 ? 1 : divisions; }

    void Awake() override;
    void Start() override;
};

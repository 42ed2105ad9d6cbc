#pragma once
// Decides whether the hero runs an alternative segment instead of the segment this modifier sits
// on. The segment's object carries one of these per alternative (a child segment of the same
// pattern); the path asks them in order and runs the first alternative whose switch says yes.
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "level/modifiers/HittableData.h"
#include "level/path/PathModifier.h"

class AlternativePathMod : public PathModifier {
public:
    HittableData hitCondition;  // an empty And list passes: the alternative is taken
    // A child segment in the same pattern (held as a Ref so template copies point at their own).
    engine::Ref<PathSegment> alternativeSegment;
    bool _useAlternative = false;  // the decision taken at the start of the segment
    ENGINE_FIELDS(hitCondition, alternativeSegment, _useAlternative)

    // Remembers the hero and takes the decision.
    void OnStart(Runner* runner) override;
    void Evaluate(float /*t*/) override {}

    bool IsAlternativeSwitch() const override { return true; }
    PathSegment* GetAlternativeSegment() const override { return alternativeSegment.Get(); }
    // Before the segment has started (no hero yet) the test is made now; afterwards the decision
    // taken at its start stands.
    bool ShouldUseAlternative() override;
};

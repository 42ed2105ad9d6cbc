#pragma once
// Stands in for the alternative-path modifier until its owner lands: it never takes its alternative.
#include "level/modifiers/HittableData.h"
#include "level/modifiers/PathModifier.h"

class AlternativePathMod : public PathModifier {
public:
    HittableData hitCondition;
    ENGINE_FIELDS(hitCondition)

    bool _useAlternative = false;  // the decision taken at the start of the segment
    // The segment used instead when the decision is taken (same pattern); none in the stand-in.
    PathSegment* alternativeSegment = nullptr;

    void Evaluate(float /*t*/) override {}
};

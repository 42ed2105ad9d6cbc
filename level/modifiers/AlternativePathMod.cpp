/*
 * Samples the condition once on start, then serves that stored answer while a runner is set.
 */
#include "level/modifiers/AlternativePathMod.h"

void AlternativePathMod::OnStart(Runner* runner) {
    PathModifier::OnStart(runner);
    _useAlternative = hitCondition.Evaluate();
}

bool AlternativePathMod::ShouldUseAlternative() {
    if (!GetRunner()) return hitCondition.Evaluate();
    return _useAlternative;
}

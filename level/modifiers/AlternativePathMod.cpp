#include "level/modifiers/AlternativePathMod.h"

#include "level/hero/Player.h"

void AlternativePathMod::OnStart(Player* player) {
    PathModifier::OnStart(player);
    _useAlternative = EvaluateHittables(hitCondition);
}

bool AlternativePathMod::ShouldUseAlternative() {
    if (!GetPlayer()) return EvaluateHittables(hitCondition);
    return _useAlternative;
}

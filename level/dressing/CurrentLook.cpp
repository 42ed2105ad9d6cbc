#include "level/dressing/CurrentLook.h"

namespace {
// Follows the world controller's life (set in its Awake, cleared in its OnDestroy), as its own
// instance does; nothing to reset between runs.
LookSource* source = nullptr;
}  // namespace

void SetLookSource(LookSource* s) { source = s; }

void ClearLookSource(const LookSource* s) {
    if (source == s) source = nullptr;
}

std::optional<WorldId> CurrentLook() {
    if (!source) return std::nullopt;
    return source->GetWorldId();
}

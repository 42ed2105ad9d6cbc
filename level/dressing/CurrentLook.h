#pragma once
// The look the scene dresses itself in: the world controller's current world, or none outside the
// game scene (a test or a tool with no controller), where dressing leaves objects as they are.
// The dressing declares who answers (LookSource) so that it never includes the worlds; the world
// controller implements it and sets itself as the source while it lives.
#include <optional>

#include "foundation/records/WorldId.h"

class LookSource {
public:
    virtual ~LookSource() = default;
    virtual WorldId GetWorldId() = 0;
};

// The source CurrentLook asks; null: none. ClearLookSource clears it only when `source` is it.
void SetLookSource(LookSource* source);
void ClearLookSource(const LookSource* source);

std::optional<WorldId> CurrentLook();

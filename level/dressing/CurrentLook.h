#pragma once
// The look the scene dresses itself in: the world controller's current world, or none outside the
// game scene (a test or a tool with no controller), where dressing leaves objects as they are.
#include <optional>

#include "foundation/records/WorldId.h"

std::optional<WorldId> CurrentLook();

/*
 * Overwrites the object's world rotation at Start and leaves later turns alone.
 */
#include "foundation/ForceRotation.h"

#include "engine/core/Transform.h"

void ForceRotation::Start() { GetTransform().SetEulerAngles(rotation); }

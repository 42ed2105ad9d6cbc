/*
 * Rewrites the rotation on each Update, so a turn made elsewhere lasts until the next one.
 */
#include "foundation/KeepRotation.h"

#include "engine/core/Transform.h"

void KeepRotation::Update() { GetTransform().SetRotation(engine::Quaternions::Euler(rot)); }

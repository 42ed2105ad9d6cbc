/*
 * Start records the resting position and must run before Shake, whose end returns there.
 */
#include "screens/widgets/ButtonShake.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"

using namespace engine;

void ButtonShake::Start() { _initialLocalPos = GetTransform().LocalPosition(); }

void ButtonShake::Shake() {
    Transform& t = GetTransform();
    // Completing a running shake puts the object back at rest first, so repeated shakes don't add
    // up.
    Tweens::Kill(&t, true);
    Ref<ButtonShake> self(this);
    TransformTweens::ShakePosition(t, 0.35f, {12, 0, 0}, 20, 0, false).OnComplete([self] {
        if (ButtonShake* s = self.Get()) s->GetTransform().SetLocalPosition(s->_initialLocalPos);
    });
}

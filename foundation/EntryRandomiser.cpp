/*
 * Writes a random draw into a named animator parameter on each entry, replacing the previous one.
 */
#include "foundation/EntryRandomiser.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Random.h"

void EntryFloatRandomiser::OnStateMachineEnter(engine::Animator& animator, int) {
    animator.SetFloat("SpeedMultiplier", engine::Random::Range(minimum, maximum + 1.0f));
}

void EntryOnceFloatRandomiser::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.SetFloat("SpeedMultiplier", engine::Random::Range(minimum, maximum));
}

void EntryRandomiser::OnStateMachineEnter(engine::Animator& animator, int) {
    // The integer draw leaves out its upper end, so the added one makes maximum itself reachable.
    animator.SetInteger("IdleIndex", engine::Random::Range(minimum, maximum + 1));
}

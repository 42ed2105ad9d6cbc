/*
 * Ties a room's animations to sound and to random poses. An animation event carries a resource
 * path, the effect is loaded from it, and it plays if the owning room is the base's current one.
 * The two state behaviours write a random integer into their animator on entry.
 */
#include "base/RoomAnimatorEvent.h"

#include "base/Base.h"
#include "base/Room.h"
#include "engine/anim/Animator.h"
#include "engine/data/Resources.h"
#include "engine/platform/Random.h"
#include "foundation/SoundEffect.h"

// A null room or a missing base gives false, so sounds stay silent then.
bool IsRoomInView(const Room* room) {
    const Base* base = Base::Instance();
    return room && base && base->currentRoom.Get() == room;
}

void RoomAnimatorEvent::OnEnable() {
    if (!room) room = GetComponentInParent<Room>(true);
}

void RoomAnimatorEvent::Play(SoundEffect& effect) const {
    if (IsRoomInView(room.Get())) effect.Play();
}

void RoomAnimatorEvent::OnAnimationEvent(std::string_view function, const engine::AnimationEventArgs& args) {
    if (function != "Play") return;
    // A path that loads nothing gives null, and the event passes without a sound.
    if (std::shared_ptr<SoundEffect> effect = engine::Resources::Load<SoundEffect>(args.stringParameter)) Play(*effect);
}

void Random_Anim_Generator_Asia_Room::OnStateMachineEnter(engine::Animator& animator, int /*layer*/) {
    animator.SetInteger("RandomPosition", engine::Random::Range(0, 100));
}

void Random_Anim_Generator_Pickle::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.SetInteger("Position", engine::Random::Range(0, 100));
}

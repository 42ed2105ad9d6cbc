#pragma once
// Plays one of the catalogue's named sounds when the catalogue has it.
#include <memory>

#include "foundation/GameResources.h"
#include "foundation/Sounds.h"

namespace story {

inline void Play(std::shared_ptr<SoundEffect> Sounds::*sound) {
    GameResources* resources = GameResources::Instance();
    if (resources && resources->sounds && (resources->sounds.get()->*sound)) (resources->sounds.get()->*sound)->Play();
}

}  // namespace story

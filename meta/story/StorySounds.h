#pragma once
// Plays one of the catalogue's named sounds when the catalogue has it.
#include <memory>

#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/Sounds.h"

namespace story {

inline void Play(std::shared_ptr<SoundEffect> Sounds::*sound) { PlayCatalogueSound(sound); }

}  // namespace story

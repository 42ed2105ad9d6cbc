#pragma once
// Plays a sound of the catalogue (GameResources::sounds); a missing catalogue or sound plays nothing.
#include <memory>

#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/Sounds.h"

inline void PlayWeeklySound(std::shared_ptr<SoundEffect> Sounds::*sound) { PlayCatalogueSound(sound); }

#pragma once
// One of the catalogue's named effects played (GameResources::sounds): nothing when the catalogue
// is not loaded or the effect is not named.
#include <memory>

#include "foundation/GameResources.h"
#include "foundation/Sounds.h"

inline void PlayCatalogueSound(std::shared_ptr<SoundEffect> Sounds::*effect) {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue || !catalogue->sounds) return;
    if (const std::shared_ptr<SoundEffect>& sound = (*catalogue->sounds).*effect) sound->Play();
}

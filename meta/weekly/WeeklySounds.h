#pragma once
// Plays a sound of the catalogue (GameResources::sounds); a missing catalogue or sound plays nothing.
#include <memory>

#include "foundation/GameResources.h"
#include "foundation/Sounds.h"

inline void PlayWeeklySound(std::shared_ptr<SoundEffect> Sounds::*sound) {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue || !catalogue->sounds) return;
    if (const std::shared_ptr<SoundEffect>& effect = (*catalogue->sounds).*sound) effect->Play();
}

#pragma once
// The shared blood effect of enemies, the hero and hostages. Off unless the remote switch turns it
// on, and off with the festive gun while the event asks for no blood.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

class GlobalEffects {
public:
    static void SpawnBloodEffect(const engine::Vector3& point, const engine::Vector3& direction, bool hs);
    static void ResetStatics();

    static constexpr float kLife = 1;  // a burst of drops is over by then

private:
    static inline std::shared_ptr<engine::Template> bloodHS, bloodDir;  // loaded on first use
    static inline bool loaded = false;
};

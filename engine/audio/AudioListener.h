#pragma once
// Where the game is heard from. The first enabled listener is used; without one, the main camera.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    // The first enabled listener, or null.
    static AudioListener* Current();
};

}  // namespace engine

#pragma once
// Stand-in for the game controller, until the level flow lands: what the screens call of it (the
// restart of the game scene, the back action) and, when its scene starts, the home panel shown.
#include "engine/core/Component.h"

class Gameplay : public engine::Component {
public:
    // The controller of the loaded scene; null outside the game scene.
    static Gameplay* Instance() { return instance_; }

    // Arms the fader to reload "Gameplay" (Var::ChangeSceneToGameplay); flushes the store first
    // when `save`.
    static void Restart(bool save);
    // The game's back action in its Ready state: shows panel Back.
    void OnBack();

    void Awake() override { instance_ = this; }
    void Start() override;
    void OnDestroy() override;

private:
    static inline Gameplay* instance_ = nullptr;
};

#pragma once
// How an enemy taken by the stones power goes: the effect on its object, else the default one,
// which combat/kills/ adds (the ash) through `addDefault`.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
class HumanEnemy;

class KillEffect : public engine::Component {
public:
    // Adds the default effect to an enemy's object that carries none; empty until the kills start.
    static inline std::function<KillEffect&(engine::GameObject&)> addDefault;

    virtual void PlayKill(HumanEnemy& enemy) = 0;
};

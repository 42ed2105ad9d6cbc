#pragma once
// Sparks thrown out of a point of the interface: Emit(n) makes n small images under this object
// that fly out within `spread` degrees either side of up, fall back under `gravity`, and shrink
// and fade over `lifetime`. Unscaled time, so the sparks play at any time scale. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

class UIParticleBurst : public engine::Component {
public:
    std::string sprite = "Sprites/UI/Dot";
    engine::Color color{1, 0.85f, 0.3f, 1};
    float size = 24;         // pixels
    float speed = 520;       // pixels per second at the start
    float lifetime = 0.45f;  // seconds
    float spread = 70;       // degrees either side of up
    float gravity = 1200;    // pixels per second squared
    ENGINE_FIELDS(sprite, color, size, speed, lifetime, spread, gravity)

    void Emit(int count);
    int ParticleCount() const { return int(live_.size()); }

    void Update() override;
    void OnDisable() override;

private:
    struct Spark {
        engine::Ref<engine::GameObject> object;
        engine::Vector2 position{0, 0}, velocity{0, 0};
        float age = 0, size = 0;
    };
    std::vector<Spark> live_;
};

#pragma once
// Particles simulated on the CPU in world space: emitted at a rate per second and in bursts (at
// times within each cycle of `duration`), into a cone around the object's +z, living
// `startLifetime` seconds, falling with gravity, coloured over their life. The count is capped at
// `maxParticles` times the quality level's particle fraction. Scaled time, in Update.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/data/FieldList.h"
#include "engine/render/Renderer.h"
#include "engine/time/Gradient.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
        ENGINE_FIELDS(time, count)
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color{1, 1, 1, 1};  // as drawn now
        Color startColor{1, 1, 1, 1};
    };

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;  // times 9.81 m/s² downwards
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    float coneAngle = 25;  // degrees either side of +z; 0: straight
    bool useColorOverLifetime = false;
    Gradient colorOverLifetime;
    ENGINE_FIELDS(material, sortingOrder, duration, looping, playOnAwake, startLifetime, startSpeed, startSize,
                  startColor, gravityModifier, rateOverTime, bursts, maxParticles, coneAngle, useColorOverLifetime,
                  colorOverLifetime)

    void Play();
    // Ends emission; the live particles play out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now (within the cap), playing or not.
    void Emit(int count);
    // True from Play until emission has ended and the last particle is gone.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // The cap under the current quality level.
    int MaxCount() const;
    // Advances by `dt` scaled seconds; Update calls it with the frame's delta.
    void Simulate(float dt);

    Bounds WorldBounds() const override;

    void Start() override;
    void Update() override;

private:
    void EmitOne();
    std::vector<Particle> particles_;
    std::mt19937 random_{0x5EED};
    float time_ = 0;        // into the current cycle
    float rateCarry_ = 0;   // fractional particles owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool started_ = false;
};

}  // namespace engine

/*
 * Emits, moves and retires particles on the CPU. Play starts a cycle, Update passes the frame's
 * delta to Simulate, and Simulate ages the live particles before emitting new ones, so a new
 * particle is not aged in the step that made it. Rate, bursts and direct calls all go through
 * Emit, which enforces the cap.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderPipeline.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Start() {
    // Play also sets started_, so a system played and then stopped by hand before Start is not
    // started again here.
    if (playOnAwake && !started_) Play();
    started_ = true;
}

void ParticleSystem::Play() {
    started_ = true;
    // Calling Play while emitting does not restart the cycle.
    if (emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    // A burst at time 0 goes at once.
    for (const Burst& b : bursts)
        if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    if (particles_.empty()) playing_ = false;
}

int ParticleSystem::MaxCount() const {
    // Rounds to the nearest whole particle: 1000 at a fraction of 0.25 gives 250, and 5 at 0.5
    // gives 3.
    return std::max(0, int(std::floor(float(maxParticles) * RenderPipeline::Quality().particleFraction + 0.5f)));
}

void ParticleSystem::Emit(int count) {
    // Room is negative if the cap dropped below the live count; then nothing is emitted and the
    // live particles stay.
    const int room = MaxCount() - int(particles_.size());
    for (int i = 0; i < std::min(count, room); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    std::uniform_real_distribution<float> unit(0, 1);
    // The square root spreads directions about evenly over the cone; without it they would crowd
    // around the axis.
    const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)) * std::sqrt(unit(random_));
    const float around = 2 * 3.14159265f * unit(random_);
    const Vector3 local(std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around), std::cos(spread));
    const Transform& t = GetTransform();
    Particle p;
    p.position = t.Position();
    p.velocity = t.Rotation() * local * startSpeed;
    // Kept above zero because Simulate divides age by lifetime.
    p.lifetime = std::max(1e-4f, startLifetime);
    p.size = startSize;
    p.startColor = p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move; the dead go (order kept for drawing).
    const Vector3 gravity(0, -9.81f * gravityModifier, 0);
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.color = useColorOverLifetime ? p.startColor * colorOverLifetime.Evaluate(p.age / p.lifetime) : p.startColor;
        return false;
    });
    if (emitting_) {
        const float cycle = std::max(1e-3f, duration);
        float left = dt;
        while (left > 0 && emitting_) {
            // Cuts the step at the cycle's end. With a duration of 5, a time of 4.9 and a dt of
            // 0.3, it runs 0.1, wraps, then runs 0.2.
            const float step = std::min(left, cycle - time_);
            const float from = time_, to = time_ + step;
            // Fractions carry over: at 10 per second and steps of 0.016, each adds 0.16, so the
            // seventh reaches 1.12, emits one and keeps 0.12.
            rateCarry_ += rateOverTime * step;
            const int n = int(rateCarry_);
            rateCarry_ -= float(n);
            Emit(n);
            // The start is excluded and the end included, so no burst fires twice across steps.
            // Bursts at time 0 never match here, which is why Play and the wrap below emit them.
            for (const Burst& b : bursts)
                if (b.time > from && b.time <= to) Emit(b.count);
            time_ = to;
            left -= step;
            if (time_ >= cycle) {
                if (!looping) {
                    emitting_ = false;
                    break;
                }
                time_ = 0;
                for (const Burst& b : bursts)
                    if (b.time <= 0) Emit(b.count);
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::WorldBounds() const {
    const Vector3 origin = GetTransform().Position();
    if (particles_.empty()) return {origin, Vector3(0)};
    Vector3 lo = particles_[0].position, hi = lo;
    float size = 0;
    for (const Particle& p : particles_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        size = std::max(size, p.size);
    }
    // Pads by half the largest particle's size, since positions are centres.
    return Bounds::FromMinMax(lo - Vector3(size * 0.5f), hi + Vector3(size * 0.5f));
}

}  // namespace engine

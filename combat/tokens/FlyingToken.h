#pragma once
// Reward tokens: a flock of small 3D coins, gems, hammers, keys or puzzle pieces that pop up in
// front of the UI camera, spin and fly to their counter in the currency header. Display only: the
// paying screen credits the save store first (normally right before Spawn); each arrival adds its
// share to the shown count (never past the stored amount), and the last arrival of the last flock
// of that currency still in flight sets the counter to the stored value.
//
// A flock holds every one of its tokens from the start (each waits its turn, hidden, to appear),
// so "alone in the list" means "the last one left". A flock closes exactly once: at its last
// arrival, or when its remaining tokens are destroyed before arriving (a scene reload) — so the
// flock count of a currency never goes negative and never stays up for a flock that is gone.
//
// FlyingCash, FlyingGem, FlyingHammer, FlyingKey and FlyingPuzzle are this one template over the
// currency traits in FlyingTokens.h. Scaled game time; main thread.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// The part of a token that does not depend on its currency.
class FlyingTokenBase : public engine::Component {
public:
    bool flying = false;
    float flyAcceleration = 10;
    float flySpeed = 0;
    float flyCamZDistance = 30;
    float rotSpeedY = 270;  // degrees per second
    float rotSpeedZ = 30;
    std::int32_t rewardAmount = 1;
    engine::Ref<engine::Transform> visual;  // empty: the child "visual"
    ENGINE_FIELDS(flyAcceleration, flyCamZDistance, rotSpeedY, rotSpeedZ, rewardAmount, visual)

    engine::Vector3 targetFlyPosition{0};
    engine::Vector3 originalScale{1};
    engine::Vector3 viewportFlyLocation{0};
    engine::Vector2 offset{0};
    engine::Ref<engine::Camera> cam;
    bool last = false;
    float rotDirection = 1;
    float rotY = 0, rotZ = 0;

    static constexpr int kLayer = 5;
    static constexpr float kArriveSquared = 0.05f;
    static constexpr float kDriftRange = 2.5f;
    static constexpr float kPopGrowSeconds = 0.1f, kPopSettleSeconds = 0.25f;

    // The shares of a flock of `amount` over at most `maxVisual` tokens: every token but the last
    // carries amount / count, the last also the remainder.
    static std::vector<int> Shares(int amount, int maxVisual);
    // When token i of `count` appears after the flock starts.
    static float SpawnDelay(int i, int count, float totalDelay) { return totalDelay / float(count) * float(i); }

    void SetTargetScale(float scale) { originalScale = engine::Vector3(scale); }
    // The creation step: the visual, its full scale, the drift and the spin direction.
    void Init();
    // Grows the visual to 1.5x and back to its full scale; flying starts when it ends.
    void AnimateSpawnUI();
    void AnimateSpawnUIInRect() { AnimateSpawnUI(); }
    void OnFinishUISpawn() { flying = true; }
    // One flight step of `dt`; true once the token is close enough to arrive.
    bool UpdateFlying(float dt);
    void Spin(float dt);

    void Update() override;
    // Hidden until `delay` seconds of game time have passed, then pops in (at once for 0).
    void ShowAfter(float delay);
    bool HasAppeared() const { return appeared_; }

protected:
    // The arrival for the token's currency.
    virtual void OnReachedUI() = 0;

    // Waiting to appear: hidden, not spinning, not flying.
    float appearIn_ = 0;
    bool appeared_ = false;
    bool arrived_ = false;
    void Show();
    // Plays the spawn sound of the currency.
    virtual void Appear() = 0;
};

// Where a flock's tokens come from, what they fly to and how far apart they appear.
struct FlockPlacement {
    // Screen overload: a random point of viewport [0.1, 0.9] x [0.3, 0.8] at distance zPos.
    // Rectangle overload: over `inRect` (inside it when inbounds, else around its centre).
    engine::RectTransform* inRect = nullptr;
    bool inbounds = false;
    float zPos = 10;
    float scale = 1;
    float flightAccel = 1;
    float totalDelay = 1;
};

// The world position of a UI element as the UI camera's viewport point; the element's canvas
// decides how (overlay canvases are in screen pixels).
engine::Vector3 ViewportOfElement(const engine::Transform& element, const engine::Camera& uiCamera);

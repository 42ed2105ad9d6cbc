/*
 * Carries a spot's enemy along a spline, with the place on the lap kept as a fraction from 0 to 1.
 * Awake measures the path, StartMove sets the run flag, and Update then places the enemy, advances
 * the fraction, fires due actions and wraps the lap. Spot and spline must sit on this object, or
 * nothing moves. Pauses work by setting `speed` to zero until a delayed call restores it.
 */
#include "combat/movers/EnemyMover.h"

#include <algorithm>

#include "combat/enemies/Enemy.h"
#include "combat/spots/EnemySpot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "level/path/BezierSpline.h"

void EnemyMover::Awake() {
    // A stop action zeroes `speed`, and this copy is what the resume restores. A speed set later
    // is therefore lost at the next stop.
    _defaultSpeed = speed;
    _enemy = engine::Ref<EnemySpot>(GetComponent<EnemySpot>());
    if (BezierSpline* path = GetComponent<BezierSpline>()) {
        _path = engine::Ref<BezierSpline>(path);
        path->CalculateArcLenghts(kArcSamples);
        _distance = path->GetAccurateDistance();
    }
}

void EnemyMover::Start() {
    if (autorun) StartMove();
}

Enemy* EnemyMover::MovedEnemy() const {
    const EnemySpot* spot = _enemy.Get();
    return spot ? spot->GetEnemy() : nullptr;
}

void EnemyMover::StartMove() {
    Enemy* enemy = MovedEnemy();
    if (!enemy) return;
    enemy->SetTrigger("Boss");
    enemy->SetTrigger("move");
    _run = true;
}

void EnemyFlyer::StartMove() {
    if (MovedEnemy()) _run = true;
}

void EnemyMover::Spot(Enemy& enemy) { enemy.SetTrigger("MoveEndTarget"); }
void EnemyFlyer::Spot(Enemy& enemy) { enemy.SetTrigger("Spot"); }

void EnemyMover::OnPlayerEnters() {
    if (!autorun) StartMove();
}

void EnemyMover::Init() {
    // Runs once, on the first moving frame, so StartMove after a pause does not send the enemy
    // back to initialProgress.
    if (_initialized) return;
    _initialized = true;
    _progress = initialProgress;
}

engine::Vector3 EnemyMover::GetDirection() const {
    const BezierSpline* path = _path.Get();
    if (!path) return GetTransform().Position();
    // The result is a point in the world, not a vector. Near the end it clamps instead of
    // wrapping: 0.995 + 0.01 gives 1.
    return path->GetAccuratePoint(std::clamp(std::fmod(_progress, 1.0f) + kLookAhead, 0.0f, 1.0f));
}

void EnemyMover::Turn(Threat& threat) {
    const BezierSpline* path = _path.Get();
    if (!path) return;
    const engine::Vector3 along = path->GetAccurateDirection(std::clamp(_progress, 0.0f, 1.0f));
    if (glm::length(along) <= 0) return;
    // The right axis follows the path: forward is the path's direction turned a quarter about up.
    const engine::Vector3 forward = glm::cross(along, engine::Vector3(0, 1, 0));
    engine::Transform& t = threat.GetTransform();
    // A path along (1, 0, 0) gives forward (0, 0, 1). A vertical stretch gives a zero cross
    // product, and the old facing stays.
    if (glm::length(forward) > 0) t.LookAt(t.Position() + forward);
}

void EnemyMover::Update() {
    Enemy* enemy = MovedEnemy();
    BezierSpline* path = _path.Get();
    if (!_run || !enemy || !enemy->IsAlive() || !path || _distance <= 0) return;
    Init();
    enemy->GetTransform().SetPosition(path->GetAccuratePoint(std::clamp(_progress, 0.0f, 1.0f)));
    // Dividing by the length turns units into a share of the lap: speed 0.5 on a path of 10 units
    // takes 20 s.
    _progress += engine::Time::DeltaTime() * speed / _distance;
    // Must precede the wrap: at 1.002 an action set at 1 still fires, then progress becomes 0.002
    // and all actions are rearmed.
    PlayActions();
    if (_progress >= 1) {
        _progress = std::clamp(_progress - 1, 0.0f, 1.0f);
        for (MoveAction& action : actions) action.completed = false;
    }
}

void EnemyMover::PlayActions() {
    Enemy* enemy = MovedEnemy();
    for (MoveAction& action : actions) {
        if (action.completed || action.timeAt > _progress) continue;
        if (action.turn) {
            // An unfinished turn is ended first, or two tweens would rotate the enemy at once.
            turnTween.Kill();
            turnTween = engine::TransformTweens::Rotate(enemy->GetTransform(), action.direction, action.animTime)
                            .SetDelay(action.delay);
        }
        if (action.stop) {
            stopTween.Kill();
            speed = 0;
            enemy->SetTrigger("Stop");
            // StartMove runs again to send the walk triggers that "Stop" interrupted.
            stopTween = engine::Tweens::DelayedCall(action.waitTime, [this] {
                            speed = _defaultSpeed;
                            StartMove();
                        }).SetTarget(this);
        }
        action.completed = true;
    }
}

void EnemyMover::GenerateDefaultActions() {
    // Actions already set are kept. The defaults pause 0.25 s at each half of the lap, facing 0
    // and then 180 degrees.
    if (!actions.empty()) return;
    MoveAction first;
    first.turn = first.stop = true;
    first.waitTime = 0.25f;
    first.delay = 0.2f;
    first.animTime = 1;
    MoveAction half = first;
    half.timeAt = 0.5f;
    half.direction = {0, 180, 0};
    actions = {first, half};
}

#pragma once
// Walks an enemy spot's enemy along the spline on the spot's object, looping, with scripted pauses
// and turns at set points of each lap. A flyer moves a drone the same way.
#include <vector>

#include "combat/enemies/IEnemyMover.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"

class BezierSpline;
class Enemy;
class EnemySpot;
class Threat;

class EnemyMover : public engine::Component, public IEnemyMover {
public:
    struct MoveAction {
        bool turn = false;
        engine::Vector3 direction{0, 0, 0};  // Euler angles to turn the enemy to
        float animTime = 1;
        float delay = 0;
        bool stop = false;
        float waitTime = 0;
        float timeAt = 0;  // path progress 0..1 at which it fires
        bool completed = false;
        ENGINE_FIELDS(turn, direction, animTime, delay, stop, waitTime, timeAt, completed)
    };

    float initialProgress = 0;
    float speed = 0.5f;  // world units per second
    bool autorun = true;
    std::vector<MoveAction> actions;
    ENGINE_FIELDS(initialProgress, speed, autorun, actions)

    static constexpr int kArcSamples = 100;
    static constexpr float kLookAhead = 0.01f;

    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void Turn(Threat& threat);
    void Spot(Enemy& enemy) override;
    virtual void StartMove();
    void OnPlayerEnters() override;
    void Init();
    engine::Vector3 GetDirection() const;
    void GenerateDefaultActions();
    float Progress() const { return _progress; }
    bool IsRunning() const { return _run; }
    float Speed() const { return speed; }

protected:
    Enemy* MovedEnemy() const;

    bool _run = false;

private:
    void PlayActions();

    engine::Ref<BezierSpline> _path;
    engine::Ref<EnemySpot> _enemy;
    float _progress = 0;
    float _distance = 0;
    float _defaultSpeed = 0.5f;
    bool _initialized = false;
    engine::Tween turnTween, stopTween;
};

class EnemyFlyer : public EnemyMover {
public:
    void Spot(Enemy& enemy) override;
    void StartMove() override;
};

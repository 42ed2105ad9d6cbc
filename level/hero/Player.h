#pragma once
// The hero. He is placed on the level's path (the patterns' segments in order, at a stored
// checkpoint), runs it by arc length under scaled time and drives the path modifiers of each
// segment: OnEnterPattern for the whole pattern on its first segment, then OnStart, Evaluate each
// frame before he moves, OnFinish when progress reaches 1, OnExitPattern after a pattern's last
// segment. The path and its modifiers reach him as their Runner, the dressing as a HeroModel.
// He has no frame callback: the game controller calls GameUpdate once per frame, before the
// camera. Taps reach the current segment's modifiers through OnAction and OnHoldAction.
//
// Scene references: the path's sets and segments live in other objects than the hero, so they are
// held as Ref (null once a pattern is destroyed); arguments are raw pointers valid for the call.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/Unlocks.h"
#include "foundation/records/WeaponTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Ease.h"
#include "engine/time/Tween.h"
#include "level/dressing/HeroModel.h"
#include "level/path/Runner.h"

namespace engine {
class Animator;
class Rigidbody;
class SkinnedMeshRenderer;
class Template;
}  // namespace engine
class HeroGun;
class PathModifier;
class PlayerLooks;
class PathSegment;
class PathSegmentSet;
class Threat;

class Player : public engine::Component, public Runner, public HeroModel {
public:
    // ---- serialised (template fields) ----
    float speed = 10;      // world units per second of scaled time
    bool canShoot = false;  // between EnableShooting(true) and EnableShooting(false)
    ENGINE_FIELDS(speed, canShoot)

    // ---- static events (raised synchronously inside the hero's step) ----
    static inline engine::Event<bool> OnFinish;  // next
    static inline engine::Event<> OnDeath;
    static inline engine::Event<> OnShoot;
    static inline engine::Event<bool> OnToggleShooting;
    static inline engine::Event<int, int> OnReload;  // bullets, magazine size
    static inline engine::Event<int> OnCheckPointReached;
    static inline engine::Event<PathSegmentSet*> OnPatternStarted;
    static inline engine::Event<PathSegmentSet*> OnPatternFinished;
    static inline engine::Event<WeaponType> OnWeaponUpdate;
    static inline engine::Event<Unlocks::Outfit> OnOutfitChange;
    static inline engine::Event<int> OnBulletCountChanged;  // bullets

    // The checkpoint value that marks every stage done on the HUD (no shooting segment left).
    static constexpr int kAllCheckpointsDone = 2147483647;

    // ---- set-up and the run ----
    void Awake() override;

    void Init(const std::vector<PathSegmentSet*>& path, int checkpoint) { SetPath(path, checkpoint); }
    // Lists every base segment of the patterns in path order and places the hero at the start of
    // the segment whose checkpoint has the number `checkpoint`; the modifiers of the segments
    // before it are hidden. A level whose first segment has no checkpoint starts there. With no
    // matching checkpoint, the run starts at the level's first checkpoint segment (else the first
    // segment) with no modifier hidden.
    void SetPath(const std::vector<PathSegmentSet*>& path, int checkpoint);
    void StartRun();
    // The per-frame step: running, running out the current segment, or walking on.
    void GameUpdate();
    bool IsRunning() const;

    // The chosen segment (the alternative standing in, if any) of the current entry; null when
    // there is none (before set-up, past the end).
    PathSegment* GetCurrentSegment() const;
    // The base segment of the current entry (for analytics).
    PathSegment* GetCurrentPathSegment() const;

    // ---- input ----
    void OnAction();      // a tap
    void OnHoldAction();  // a finger held, each frame
    void OnTouchEnd() { _automaticShotCount = 0; }

    // ---- ends and flags ----
    void StopUpdates();                 // input and running end; shooting off
    void EndUpdating() { _finishSegment = true; }  // run out the current segment
    void OnHostageKilled();
    void Stop() override;               // the end of the path: time scale 1, input ends
    void FinishReached(bool next) override;
    void CheckPointReached(int checkpoint) override;
    void SetJustMove() override;        // walk on without modifiers (after a shop)
    void OnLand() override;             // speed back from half over 0.5 s of scaled time
    void SetSpeedMultiplier(float value) override { _speedMultipler = value; }
    float GetSpeed() const { return speed * _speedMultipler; }
    void LockAutoReload(bool value) override { _lockedAutoReload = value; }
    void SetTurned(bool value) override { _turned = value; }
    void AddToIndex(int value) override { _curveIndex += value; }
    engine::Transform& RunnerTransform() override { return GetTransform(); }
    Player* AsPlayer() override { return this; }
    void SetPosition(const engine::Vector3& position);

    // ---- the step's parts ----
    // Evaluates the segment's modifiers, then moves (the two halves of the running step).
    void UpdatePlayer(PathSegment* segment);
    void StartModifiers(PathSegment* segment);
    void FinishModifiers(PathSegment* segment);
    // The automatic reload on entering a segment.
    void CheckReload();

    // ---- queries ----
    // The first base segment from the current one on that carries a checkpoint; null if none.
    PathSegment* GetNextCheckpoint() const override;
    bool AnyShootingModLeft() const;
    // False for the first and last entries; else whether the chosen segment carries a shooting window.
    bool IsShootingMode(int index) const;
    // Where the hero will be after t (progress + 0.5 t, onto the next segment's own spline when
    // past 1); the aim point when that is past the end of the path.
    engine::Vector3 GetPositionInFuture(float t) const;

    // ---- debug moves ----
    void MoveToEnd();
    void NextSegment();
    void PrevSegment();

    // ---- state read by other parts ----
    float MoveProgress() const { return _moveProgress; }
    int CurveIndex() const { return _curveIndex; }
    int SegmentCount() const { return _segmentCount; }
    bool IsAlive() const { return _alive; }
    bool IsRunStarted() const { return _run; }
    bool IsTurned() const { return _turned; }
    bool IsAutoReloadLocked() const { return _lockedAutoReload; }
    bool IsJustMovingAway() const { return _justMoveAway; }
    bool IsFinishReached() const { return _finishReached; }
    bool IsFinishingSegment() const { return _finishSegment; }
    float GetSpeedMultiplier() const { return _speedMultipler; }
    PathSegmentSet* CurrentSet() const { return _currentSet.Get(); }
    // The base segments in path order (entries may read null once their pattern is gone).
    const std::vector<engine::Ref<PathSegment>>& Segments() const { return _segments; }
    engine::Animator* GetAnimator() const { return _anim.Get(); }

    // ---- shooting and looks ----
    // Shots, aim and reloads go to the gun set on the hero's object (HeroGun); without one the
    // magazine holds kDefaultMagazineSize and a shot fires nothing. What shows on his body (the
    // shot's text and glow, the outfit, the ragdoll) goes to his looks (PlayerLooks), which he
    // adds to his object when the template has none.
    static constexpr int kDefaultMagazineSize = 6;
    void Start() override {
        LoadVariation();
        UpdateWeapon();
    }
    int Bullets() const { return _bullets; }
    void EnableShooting(bool enable, bool update) override;
    void Shoot() override;
    void HoldShoot() override;
    void ResetAutomaticShotCount() { _automaticShotCount = 0; }
    int GetAutomaticShotCount() const { return _automaticShotCount; }
    void ShowBullets(int n);
    void SetBullets(int n);
    void Reload() override;
    void ReloadAnimation() override;
    void SetRotation(float rotation, float weaponsRotation, bool canAim) override;
    // The animator's "Angle" for a gun rotation: 1 aiming up facing forward, 0 facing back.
    static float AimAngle(float weaponsRotation, bool turned);
    int MagazineSize() const;
    void EnableAiming(bool enable, float time) override;
    void Turn(bool back, float timeLeft, bool setTurned, engine::Ease ease) override;
    void ToggleSlide(bool on, float angle) override;
    void SetTrigger(std::string_view name) override;
    void ResetTrigger(std::string_view name) override;
    void SetFloat(std::string_view name, float value) override;
    void Kill();
    void OnLose(Threat* threat = nullptr) override;  // the threat is not read
    void OnTouchLaser();
    // An enemy bullet struck him (flying along `forward`): he dies and is thrown along it.
    void OnShot(const engine::Vector3& forward, const engine::Vector3& position);
    // Caught in an explosion of `power` and `radius` at `position`: he dies and is blown away.
    void OnExplosion(const engine::Vector3& position, float power, float radius);
    void EnableRagdoll();
    void LoadVariation();
    // Wears the next outfit id (Var::NextCharacter), then LoadVariation.
    void ChangeVariation();
    // The footstep effect of his outfit's attachments (AddonManager::GetFootsteps); null without
    // an add-on manager.
    std::shared_ptr<engine::Template> GetFootsteps() const;
    void UpdateWeapon();
    std::string GetCurrentWeaponId() const;
    void DropMag();
    engine::Vector3 GetTargetPoint() const;
    engine::Transform* GetCharacter() const override { return _model.Get(); }
    bool CanPlayFootsteps() const { return !_finishReached && IsRunning(); }
    PlayerLooks* GetLooks() const { return _looks.Get(); }

private:
    // The chosen segment of entry `index`; null when out of range or gone.
    PathSegment* ChosenAt(int index) const;
    PathSegment* BaseAt(int index) const;
    // The move of the running step on `segment`: place at the progress, then advance it.
    void Move(PathSegment* segment);
    // Carries the distance run past the end of `from` into the current entry.
    void CarryOvershoot(PathSegment* from);
    void JustMoveAway();
    // Running out the current segment after the level ended: its modifiers and the move only.
    void FinishSegmentStep();
    // The hero at the first point of entry `index`'s chosen segment, progress 0 (debug moves).
    void PlaceAt(int index);

    int _bullets = 0;
    engine::Ref<HeroGun> _weapons;  // the gun set on the hero's object
    engine::Ref<engine::Transform> _model;  // "Character"
    engine::Ref<engine::Animator> _anim;    // on _model
    float _moveProgress = 0;               // 0 at the current segment's start, 1 at its end, by arc length
    std::vector<engine::Ref<PathSegmentSet>> _path;
    std::vector<engine::Ref<PathSegment>> _segments;  // base segments only; alternatives hang below them
    int _curveIndex = 0;
    int _segmentCount = 0;  // fixed at set-up
    engine::Ref<engine::Rigidbody> _rb;
    bool _alive = true;
    engine::Ref<engine::Transform> _targetPoint;  // deep child "Armature", where enemies aim
    engine::Ref<engine::Transform> _rotationFix;  // deep child "RotationFix"
    bool _run = false;
    engine::Ref<PlayerLooks> _looks;
    float _speedMultipler = 1;
    bool _turned = false;
    bool _lockedAutoReload = false;
    bool _justMoveAway = false;
    bool _finishReached = false;
    bool _finishSegment = false;
    float _lastShotTime = 0;
    int _automaticShotCount = 0;
    engine::Ref<PathSegmentSet> _currentSet;

    engine::Tween landTween_;  // OnLand's speed tween
    // The modifiers of the segment last asked for, kept across frames so the step does not search
    // the segment's components each frame; rebuilt when another segment is asked for or entered.
    std::vector<engine::Ref<PathModifier>> modsCache_;
    engine::Ref<PathSegment> modsCacheOf_;
    const std::vector<engine::Ref<PathModifier>>& CachedModifiers(PathSegment* segment);
    template <class Call> void ForEachCachedModifier(PathSegment* segment, Call&& call);
};

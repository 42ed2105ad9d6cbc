/*
 * Runs the hero along a list of path segments and handles his shots and his death. SetPath
 * flattens the sets into that list and picks the start, StartRun starts the first modifiers, and
 * each GameUpdate evaluates the current segment's modifiers, moves him and hands over at the
 * segment's end. _curveIndex and _moveProgress, the fraction of the segment covered, hold his
 * place for all of it. BaseAt gives the listed segment, ChosenAt the one that runs in its stead.
 * Gun, looks and animator may each be missing, and the calls to them are then skipped.
 */
#include "level/hero/Player.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "foundation/TapticEngine.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/TimeScaleController.h"
#include "level/hero/HeroGun.h"
#include "level/hero/AddonManager.h"
#include "level/hero/PlayerLooks.h"
#include "level/path/PathModifier.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"

using engine::Vector3;

namespace {

constexpr int kFlightTimeId = engine::Animator::StringToHash("Flight_Time");
constexpr const char* kNotInSet = "Pattern which is not child of set!";

std::vector<PathModifier*> ModifiersOf(const PathSegment* segment) {
    return segment ? segment->GetGameObject().GetComponents<PathModifier>() : std::vector<PathModifier*>{};
}

bool CarriesShootingWindow(const PathSegment* segment) { return segment && segment->HasShootingWindow(); }
bool CarriesCheckPoint(const PathSegment* segment) { return segment && segment->GetCheckPointIndex(); }

// The set of the pattern `segment` belongs to, when the segment is its parent's first (`first`) or
// last child; null otherwise. A parent without a set is an asset error.
PathSegmentSet* PatternEdge(const PathSegment& segment, bool first) {
    const engine::Transform& t = segment.GetTransform();
    const engine::Transform* parent = t.Parent();
    // The position is tested before the set is looked up, so an inner segment returns null quietly
    // and only an edge segment can log the error. In a pattern of four children, index 0 is the
    // first edge and index 3 the last.
    if (parent) {
        const int index = t.GetSiblingIndex();
        if (first ? index != 0 : index != parent->ChildCount() - 1) return nullptr;
    }
    PathSegmentSet* set = parent ? parent->GetComponent<PathSegmentSet>() : nullptr;
    if (!set) engine::Log::Error(kNotInSet, " The segment '", segment.GetGameObject().Path(),
                                  "' must be a child of an object with a PathSegmentSet.");
    return set;
}

// The segments that are direct children of the set, in child order.
template <class Visit> void ForEachSegmentOf(const PathSegmentSet& set, Visit&& visit) {
    const engine::Transform& t = set.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        for (PathSegment* segment : t.GetChild(i)->GetGameObject().GetComponents<PathSegment>()) visit(*segment);
}

void SetTimeScale(float scale) { TimeScaleController::RequestScale(scale, "Player"); }

}  // namespace

void Player::Awake() {
    engine::Transform& root = GetTransform();
    engine::Transform* model = root.Find("Character");
    if (!model) {
        engine::Log::Error("The hero '", GetGameObject().Path(),
                           "' has no child \"Character\"; he runs without a model or animator");
        return;
    }
    _model = model;
    _anim = model->GetComponent<engine::Animator>();
    _targetPoint = TransformExtensions::FindDeepChild(*model, "Armature");
    _rotationFix = TransformExtensions::FindDeepChild(*model, "RotationFix");
    _looks = GetComponent<PlayerLooks>();
    if (!_looks.Get()) _looks = &GetGameObject().AddComponent<PlayerLooks>();
    _looks.Get()->Init(model);
    _weapons = GetComponent<HeroGun>();
    // Comes after _weapons is found, so that the gun is switched off too.
    EnableShooting(false, false);
    _rb = GetComponent<engine::Rigidbody>();
    // Kinematic bodies are not moved by forces, so the path and the animation alone place the hero
    // and his limbs. Bodies on inactive children are included.
    for (engine::Rigidbody* body : GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true)) body->isKinematic = true;
}

// ---- set-up ----

void Player::SetPath(const std::vector<PathSegmentSet*>& path, int checkpoint) {
    // The list holds references, not owned segments: one destroyed later keeps its index and reads
    // as null. Null sets are skipped and take no index.
    _path.clear();
    _segments.clear();
    for (PathSegmentSet* set : path) {
        if (!set) continue;
        _path.emplace_back(set);
        ForEachSegmentOf(*set, [&](PathSegment& segment) { _segments.emplace_back(&segment); });
    }
    _curveIndex = 0;
    _segmentCount = int(_segments.size());
    _moveProgress = 0;

    // The stored checkpoint's segment. A level whose first segment has no checkpoint starts at
    // its beginning. Hide() is not undone, so nothing is hidden until the match is known.
    int match = -1;
    bool startsWithout = false;  // the first segment has no checkpoint
    // A segment without a checkpoint equals no number, so it is passed over. With checkpoint 0 on
    // segment 0 and checkpoint 1 on segment 4, a stored 1 matches at index 4; segments 0 to 3 are
    // then hidden and the run starts at 4.
    for (int i = 0; i < _segmentCount; ++i) {
        const PathSegment* chosen = ChosenAt(i);
        const std::optional<int> index = chosen ? chosen->GetCheckPointIndex() : std::nullopt;
        if (i == 0 && !index) {
            startsWithout = true;
            break;
        }
        if (index == checkpoint) {
            match = i;
            break;
        }
    }
    if (startsWithout) {
        if (PathSegment* first = BaseAt(0)) SetPosition(first->FirstPoint());
        return;
    }
    if (match >= 0) {
        for (int i = 0; i < match; ++i)
            if (PathSegment* segment = BaseAt(i)) segment->HideObjectBeforeCheckpoint();
        _curveIndex = match;
        // ChosenAt cannot be null here, because the match was found through it.
        SetPosition(ChosenAt(match)->GetPoint(0));
        return;
    }
    // No match (a checkpoint stored under another layout of the level): the level's first
    // checkpoint, else its first segment, with every target live.
    for (int i = 0; i < _segmentCount; ++i)
        if (CarriesCheckPoint(ChosenAt(i))) {
            _curveIndex = i;
            break;
        }
    if (PathSegment* start = ChosenAt(_curveIndex)) SetPosition(start->GetPoint(0));
}

// Needs SetPath first. The starting segment's modifiers are started here because GameUpdate starts
// only those of segments he moves on to.
void Player::StartRun() {
    _moveProgress = 0;
    StartModifiers(GetCurrentSegment());
    SetTrigger("Run01");
    _run = true;
}

// ---- the step ----

void Player::GameUpdate() {
    if (IsRunning()) {
        PathSegment* s = GetCurrentSegment();
        if (!s) return;  // its pattern is gone; nothing to run on
        UpdatePlayer(s);
        // The old segment is finished while _curveIndex still points at it. Then the index moves,
        // because CarryOvershoot and StartModifiers both work on the segment it names. Past the
        // last segment the run stops instead, and the index stays equal to _segmentCount, where
        // GetCurrentSegment gives null.
        if (_moveProgress >= 1) {
            FinishModifiers(s);
            _curveIndex += 1;
            if (_curveIndex >= _segmentCount) {
                Stop();
            } else {
                CarryOvershoot(s);
                StartModifiers(GetCurrentSegment());
            }
        }
        if (engine::Animator* anim = _anim.Get()) anim->SetFloat(kFlightTimeId, _moveProgress);
    } else if (_finishSegment) {
        FinishSegmentStep();
    } else if (_justMoveAway) {
        JustMoveAway();
    }
}

bool Player::IsRunning() const {
    return _alive && _curveIndex < _segmentCount && !TimeScaleController::GamePaused() && _run;
}

const std::vector<engine::Ref<PathModifier>>& Player::CachedModifiers(PathSegment* segment) {
    // An emptied key reads as null and would equal a null segment, so null is tested apart and
    // always yields an empty list.
    if (modsCacheOf_.Get() != segment || !segment) {
        modsCache_.clear();
        for (PathModifier* mod : ModifiersOf(segment)) modsCache_.emplace_back(mod);
        modsCacheOf_ = segment;
    }
    return modsCache_;
}

// Calls `call` on each modifier of `segment`, in component order. A modifier destroyed meanwhile
// is skipped; the list is read by index, so a call that makes it be rebuilt ends the walk safely.
template <class Call> void Player::ForEachCachedModifier(PathSegment* segment, Call&& call) {
    const auto& mods = CachedModifiers(segment);
    for (std::size_t i = 0; i < mods.size(); ++i)
        if (PathModifier* mod = mods[i].Get()) call(*mod);
}

void Player::UpdatePlayer(PathSegment* segment) {
    if (!segment) return;
    ForEachCachedModifier(segment, [this](PathModifier& mod) { mod.Evaluate(_moveProgress); });
    Move(segment);
}

// Places him at the present progress and only then advances it, so the new value shows at the next
// step. At speed 5 on a segment 10 long, a frame of 0.02 s adds 0.02 * 5 / 10 = 0.01. Dividing by
// the length keeps his speed the same on short and long segments.
void Player::Move(PathSegment* segment) {
    if (_moveProgress > 1) return;
    SetPosition(segment->GetPoint(_moveProgress));
    _moveProgress += engine::Time::DeltaTime() * GetSpeed() / segment->Distance;
}

void Player::CarryOvershoot(PathSegment* from) {
    const PathSegment* to = GetCurrentSegment();
    if (!to) {
        _moveProgress = 0;
        return;
    }
    // The excess is turned into a distance and back into a fraction of the new segment, so no
    // ground is lost at the joint. From 1.05 on a segment 10 long he is 0.5 past the end, which on
    // one 5 long is progress 0.1.
    _moveProgress = std::fmod(_moveProgress, 1.0f) * from->Distance / to->Distance;
}

// Carries a hero who no longer runs to the end of his segment, still evaluating its modifiers but
// never finishing them or going on to the next. With no segment left it ends at once.
void Player::FinishSegmentStep() {
    PathSegment* s = GetCurrentSegment();
    if (s) {
        ForEachCachedModifier(s, [this](PathModifier& mod) { mod.Evaluate(_moveProgress); });
        Move(s);
    }
    if (!s || _moveProgress > 1) {
        _finishSegment = false;
        SetTrigger("Land01");
        SetTrigger("Stop");
    }
}

// Moves along the path without evaluating, starting or finishing modifiers. At the end of the last
// segment he stays where he is.
void Player::JustMoveAway() {
    PathSegment* s = GetCurrentSegment();
    if (!s) return;
    if (_moveProgress <= 1) {
        Move(s);
    } else if (_curveIndex < _segmentCount - 1) {
        // The index moves first, since CarryOvershoot takes the current segment as its target.
        _curveIndex += 1;
        CarryOvershoot(s);
    }
}

void Player::StartModifiers(PathSegment* s) {
    modsCacheOf_.Reset();  // entering a segment reads its modifiers afresh
    if (!s) return;
    PathSegment* base = s->GetOriginal();
    // Only a pattern's first segment enters it, and every modifier in the pattern hears of that
    // before any modifier of this segment starts.
    if (PathSegmentSet* set = PatternEdge(*base, true)) {
        OnPatternStarted.Invoke(set);
        ForEachSegmentOf(*set, [&](PathSegment& segment) {
            for (PathModifier* mod : ModifiersOf(&segment)) mod->OnEnterPattern(set, base);
        });
        _currentSet = set;
    }
    if (PathModifier* alternative = base->GetAlternativeSwitch()) {
        // The modifiers of the segment chosen so far copy from the base before the switch starts,
        // as the switch can change which segment is chosen.
        for (PathModifier* mod : ModifiersOf(s->Get())) mod->CopyForAlternative(base);
        alternative->OnStart(this);
    }
    // The switch may just have decided which segment runs.
    for (PathModifier* mod : ModifiersOf(base->Get())) mod->OnStart(this);
    CheckReload();
    // Checked once the choice is settled, because the count goes by chosen segments. It looks from
    // the current segment to the end, so listeners may hear this value again at each later
    // segment.
    if (!AnyShootingModLeft()) CheckPointReached(kAllCheckpointsDone);
}

void Player::FinishModifiers(PathSegment* s) {
    if (!s) return;
    // Landing and jump triggers still waiting at the end of a set are dropped, so they do not play
    // in the next one.
    if (s->lastInSet) {
        ResetTrigger("Land01");
        ResetTrigger("Jump01");
        ResetTrigger("LandJump");
    }
    for (PathModifier* mod : ModifiersOf(s)) mod->OnFinish();
    s->OnFinish(this);

    PathSegment* base = s->GetOriginal();
    // The pattern closes only when its last child ends; for other segments the work stops here.
    PathSegmentSet* set = PatternEdge(*base, false);
    if (!set) return;
    OnPatternFinished.Invoke(set);
    ForEachSegmentOf(*set, [&](PathSegment& segment) {
        for (PathModifier* mod : ModifiersOf(segment.Get())) mod->OnExitPattern(set, base);
    });
    // The record goes by the object's name, so a renamed pattern counts as another one.
    Var::SaveCompletedPattern(set->GetGameObject().Name());
}

void Player::CheckReload() {
    // Ahead of a window the magazine is filled on the segment before it, unless automatic reload
    // is locked. On a shooting segment entered with no bullets, the configured grant is given
    // instead, and a grant of 0 leaves him empty.
    const int i = _curveIndex;
    if (i < _segmentCount - 1 && !IsShootingMode(i) && !_lockedAutoReload) {
        if (CarriesShootingWindow(ChosenAt(i + 1))) Reload();
    } else if (IsShootingMode(i) && _bullets == 0) {
        const int grant = VorlixKit::gameConfig().grant_extra_bullet;
        if (grant > 0) ShowBullets(grant);
    }
}

// ---- input and ends ----

void Player::OnAction() {
    // Input is dropped once he is no longer alive, even though a segment may still be current.
    PathSegment* s = _alive ? GetCurrentSegment() : nullptr;
    if (s) ForEachCachedModifier(s, [this](PathModifier& mod) { mod.OnAction(_moveProgress); });
}

void Player::OnHoldAction() {
    PathSegment* s = _alive ? GetCurrentSegment() : nullptr;
    if (s) ForEachCachedModifier(s, [this](PathModifier& mod) { mod.OnTouchHold(_moveProgress); });
}

// Unlike Stop, this leaves the time scale alone.
void Player::StopUpdates() {
    _alive = false;
    EnableShooting(false, false);
}

void Player::OnHostageKilled() {
    TapticEngine::TriggerError();
    _finishSegment = true;
}

// The hero's time scale request goes back to 1 so that slow motion does not outlast the run.
// Clearing _alive ends IsRunning, which lets GameUpdate reach the finishing and moving-away steps.
void Player::Stop() {
    SetTimeScale(1);
    _alive = false;
    EnableShooting(false, false);
}

void Player::FinishReached(bool next) {
    _finishReached = true;
    OnFinish.Invoke(next);
}

void Player::CheckPointReached(int checkpoint) { OnCheckPointReached.Invoke(checkpoint); }

void Player::SetJustMove() {
    _justMoveAway = true;
    SetTrigger("Run01");
}

void Player::OnLand() {
    // A landing during the last one's ease-in starts from the full speed, not from a dip.
    landTween_.Kill(true);
    // Read after the kill has completed the old tween, so it is the full speed. At speed 6 a
    // landing drops him to 3 and brings him back to 6 in half a second.
    const float full = speed;
    landTween_ = engine::Tweens::FromTo([this](float v) { speed = v; }, full * 0.5f, full, 0.5f).SetTarget(this);
}

void Player::SetPosition(const Vector3& position) { GetTransform().SetPosition(position); }

// ---- queries ----

PathSegment* Player::BaseAt(int index) const {
    if (index < 0 || index >= int(_segments.size())) return nullptr;
    return _segments[std::size_t(index)].Get();
}

PathSegment* Player::ChosenAt(int index) const {
    PathSegment* base = BaseAt(index);
    return base ? base->Get() : nullptr;
}

PathSegment* Player::GetCurrentSegment() const { return ChosenAt(_curveIndex); }
PathSegment* Player::GetCurrentPathSegment() const { return BaseAt(_curveIndex); }

// The search begins at the current segment, so a checkpoint he is standing on is returned as the
// next.
PathSegment* Player::GetNextCheckpoint() const {
    for (int i = std::max(_curveIndex, 0); i < _segmentCount; ++i)
        if (PathSegment* base = BaseAt(i); CarriesCheckPoint(base)) return base;
    return nullptr;
}

bool Player::AnyShootingModLeft() const {
    for (int i = std::max(_curveIndex, 0); i < _segmentCount; ++i)
        if (CarriesShootingWindow(ChosenAt(i))) return true;
    return false;
}

// The first and last segments never count, even when they carry a window: of five segments only 1
// to 3 can.
bool Player::IsShootingMode(int index) const {
    if (index < 1 || index >= _segmentCount - 1) return false;
    return CarriesShootingWindow(ChosenAt(index));
}

Vector3 Player::GetPositionInFuture(float t) const {
    // The guess assumes half a segment per unit of t, whatever the speed or length. From progress
    // 0.8 with t = 1 it gives 1.3, which is 0.3 into the next segment. Only one boundary is
    // crossed, so t should not exceed 2. Beyond the last segment the answer is his present target
    // point.
    float f = _moveProgress + 0.5f * t;
    const int k = _curveIndex + (f > 1 ? 1 : 0);
    const PathSegment* segment = k < _segmentCount ? BaseAt(k) : nullptr;
    if (!segment) return GetTargetPoint();
    if (f > 1) f -= 1;
    return segment->GetPoint(f);
}

// ---- debug moves ----

void Player::PlaceAt(int index) {
    // Only the place changes: no modifiers are finished or started by the debug moves. The index
    // must be in range, which the callers ensure by clamping or by taking it from a loop over the
    // segments.
    _curveIndex = index;
    _moveProgress = 0;
    if (const PathSegment* segment = ChosenAt(index)) SetPosition(segment->FirstPoint());
}

void Player::MoveToEnd() {
    if (_segmentCount == 0) return;
    // The first segment with a stop is the end; the last one serves when none has a stop.
    int target = _segmentCount - 1;
    for (int i = 0; i < _segmentCount; ++i) {
        const PathSegment* chosen = ChosenAt(i);
        if (chosen && chosen->HasStop()) {
            target = i;
            break;
        }
    }
    PlaceAt(target);
}

void Player::NextSegment() {
    if (_segmentCount > 0) PlaceAt(std::clamp(_curveIndex + 1, 0, _segmentCount - 1));
}

void Player::PrevSegment() {
    if (_segmentCount > 0) PlaceAt(std::clamp(_curveIndex - 1, 0, _segmentCount - 1));
}

// ---- shooting: forwarded to the gun set in the hands (HeroGun) ----

void Player::EnableShooting(bool enable, bool update) {
    // The gun, the shot count and canShoot are set before any return, so they hold on every path.
    // When switching off with a shooting segment next, the listeners are not told and no reload
    // starts, so two windows in a row read as one. The update flag matters only when switching
    // off.
    if (HeroGun* gun = _weapons.Get()) gun->Enable(enable);
    _automaticShotCount = 0;
    canShoot = enable;
    if (enable) {
        SetTrigger("LaserOn");
        return;
    }
    if (IsShootingMode(_curveIndex + 1)) return;
    OnToggleShooting.Invoke(false);
    if (update && !_lockedAutoReload) ReloadAnimation();
}

void Player::Shoot() {
    if (!canShoot) return;
    HeroGun* gun = _weapons.Get();
    PlayerLooks* looks = _looks.Get();
    if (_bullets > 0) {
        if (gun) gun->Shoot();
        // Raised before the count drops, so a listener that reads the bullets still sees the one
        // being fired.
        OnShoot.Invoke();
        SetBullets(_bullets - 1);
        ++_automaticShotCount;
        if (looks) looks->OnShot();
    } else {
        if (looks) looks->OnNoAmmo();
        if (gun) gun->OnNoAmmo();
    }
    // An empty click also sets the time, so holding the trigger on an empty magazine repeats the
    // click at the gun's shot delay.
    _lastShotTime = float(engine::Time::Elapsed());
}

void Player::HoldShoot() {
    const HeroGun* gun = _weapons.Get();
    if (!canShoot || !gun || !gun->IsAutomatic()) return;
    if (float(engine::Time::Elapsed()) >= _lastShotTime + gun->GetShotDelay()) Shoot();
}

int Player::MagazineSize() const {
    const HeroGun* gun = _weapons.Get();
    return gun ? gun->GetBullets() : kDefaultMagazineSize;
}

// Announces both the new count and a reload; SetBullets alone announces only the count.
void Player::ShowBullets(int n) {
    SetBullets(n);
    OnReload.Invoke(_bullets, MagazineSize());
}

void Player::SetBullets(int n) {
    _bullets = n;
    OnBulletCountChanged.Invoke(n);
}

void Player::Reload() { ShowBullets(MagazineSize()); }

void Player::ReloadAnimation() {
    // The magazine is full at once and does not wait for the animation. OnReload is not raised on
    // this path, unlike in Reload.
    SetBullets(MagazineSize());
    if (const HeroGun* gun = _weapons.Get(); gun && gun->CanReload()) SetTrigger("Reload");
}

void Player::SetRotation(float rotation, float weaponsRotation, bool canAim) {
    if (engine::Transform* model = _model.Get())
        model->SetLocalRotation(engine::Quaternions::Euler(0, 0, rotation));
    if (HeroGun* gun = _weapons.Get()) gun->SetTargetingRotation(weaponsRotation);
    if (canAim) SetFloat("Angle", AimAngle(weaponsRotation, _turned));
}

float Player::AimAngle(float weaponsRotation, bool turned) {
    // Adding 720 keeps the value from going negative for rotations down to -630. A rotation of 180
    // gives 90 after the shift, so the result is 0.75, or 0.25 when turned; 90 gives 1, or 0 when
    // turned.
    const float a = std::fmod(weaponsRotation + 720 - 90, 360.0f);
    return turned ? std::clamp(std::abs(a / 360), 0.0f, 1.0f) : std::clamp(std::abs(1 - a / 360), 0.0f, 1.0f);
}

void Player::EnableAiming(bool enable, float time) {
    engine::Animator* anim = _anim.Get();
    if (!anim) return;
    // The tweens hold a reference and check it at each step, so they do nothing once the animator
    // is gone. They start from the present values, so a change halfway through does not jump.
    const engine::Ref<engine::Animator> ref(anim);
    engine::Tweens::FromTo([ref](float w) { if (engine::Animator* a = ref.Get()) a->SetLayerWeight(1, w); },
                           anim->GetLayerWeight(1), enable ? 1.0f : 0.0f, time)
        .SetTarget(anim);
    if (!enable)
        engine::Tweens::FromTo([ref](float v) { if (engine::Animator* a = ref.Get()) a->SetFloat("Angle", v); },
                               anim->GetFloat("Angle"), 0.25f, time)
            .SetTarget(anim);
}

void Player::Turn(bool back, float timeLeft, bool setTurned, engine::Ease ease) {
    if (setTurned) _turned = back;
    engine::Transform* fix = _rotationFix.Get();
    if (!fix) return;
    // A turn in progress is killed so that two tweens do not pull on the same transform. The early
    // return below needs that count: after a kill a new tween is started even if the angle happens
    // to match.
    const int killed = engine::Tweens::Kill(fix);
    const Vector3 target(0, back ? 270.0f : 90.0f, 0);
    // Turning forward takes at least half a second: a timeLeft of 0.2 gives 0.5, and 2 gives 2.
    const float duration = back ? 0.5f : std::max(0.5f, timeLeft);
    // Compared as rotations: the same Euler angles may read back in another form (270 as -90).
    const float same = std::abs(glm::dot(fix->LocalRotation(), engine::Quaternions::Euler(target)));
    if (killed == 0 && same > 1 - 1e-6f) return;
    engine::TransformTweens::RotateLocal(*fix, target, duration, engine::RotateMode::Euler).SetEase(ease);
}

void Player::ToggleSlide(bool on, float angle) {
    if (HeroGun* gun = _weapons.Get()) {
        gun->SwitchTargeting(on);
        // Switching off always clears the single gun, whatever the angle.
        gun->ToggleSingleGun(on && angle > 1);
    }
}

void Player::SetTrigger(std::string_view name) {
    if (engine::Animator* anim = _anim.Get()) anim->SetTrigger(name);
}
void Player::ResetTrigger(std::string_view name) {
    if (engine::Animator* anim = _anim.Get()) anim->ResetTrigger(name);
}
void Player::SetFloat(std::string_view name, float value) {
    if (engine::Animator* anim = _anim.Get()) anim->SetFloat(name, value);
}

// ---- deaths: the hero collapses as a ragdoll ----

void Player::EnableRagdoll() {
    if (PlayerLooks* looks = _looks.Get()) looks->EnableRagdoll();
}

// Stop comes before OnDeath, so listeners find him no longer alive. Kill does not test _alive
// itself; OnShot and OnExplosion do so before calling it.
void Player::Kill() {
    EnableRagdoll();
    TapticEngine::TriggerError();
    Stop();
    OnDeath.Invoke();
}

// The hero dies once: a lost window or a beam after his death raises nothing more.
void Player::OnLose(Threat*) {
    if (!_alive) return;
    EnableRagdoll();
    Stop();
    OnDeath.Invoke();
}

void Player::OnShot(const Vector3& forward, const Vector3& /*position*/) {
    if (!_alive) return;
    Kill();
    // The push comes after Kill, which has switched the ragdoll on.
    if (PlayerLooks* looks = _looks.Get()) looks->ThrowBody(forward);
}

void Player::OnExplosion(const Vector3& position, float power, float radius) {
    if (!_alive) return;
    Kill();
    if (PlayerLooks* looks = _looks.Get()) looks->Blast(position, power, radius);
}

void Player::OnTouchLaser() {
    if (_alive) OnLose();
}

void Player::LoadVariation() {
    if (PlayerLooks* looks = _looks.Get()) looks->LoadVariation();
}

void Player::ChangeVariation() {
    // The stored choice moves on first, as the looks are then loaded anew.
    Var::NextCharacter();
    LoadVariation();
}

std::shared_ptr<engine::Template> Player::GetFootsteps() const {
    const AddonManager* addons = GetComponent<AddonManager>();
    return addons ? addons->GetFootsteps() : nullptr;
}

void Player::UpdateWeapon() {
    if (HeroGun* gun = _weapons.Get()) gun->UpdateWeapon("Player", _anim.Get());
    // Raised even without a gun set, so listeners still learn of the stored weapon.
    OnWeaponUpdate.Invoke(Var::GetCurrentWeapon());
}

std::string Player::GetCurrentWeaponId() const {
    const HeroGun* gun = _weapons.Get();
    return gun ? gun->GetCurrentGunId() : std::string();
}

void Player::DropMag() {
    if (HeroGun* gun = _weapons.Get()) gun->DropMag();
}

Vector3 Player::GetTargetPoint() const {
    // Without an "Armature" in the model, the hero's own position stands in.
    const engine::Transform* t = _targetPoint.Get();
    return t ? t->Position() : GetTransform().Position();
}

#include "level/hero/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

// The run lands once the path and the modifiers have their headers; these bodies keep the
// callers building meanwhile.

void Player::Awake() {}
void Player::SetPath(const std::vector<PathSegmentSet*>&, int) {}
void Player::StartRun() { _run = true; }
void Player::GameUpdate() {}
bool Player::IsRunning() const { return _alive && _curveIndex < _segmentCount && _run; }
PathSegment* Player::GetCurrentSegment() const { return nullptr; }
PathSegment* Player::GetCurrentPathSegment() const { return nullptr; }
void Player::OnAction() {}
void Player::OnHoldAction() {}
void Player::StopUpdates() { _alive = false; }
void Player::OnHostageKilled() { _finishSegment = true; }
void Player::Stop() { _alive = false; }
void Player::FinishReached(bool next) {
    _finishReached = true;
    OnFinish.Invoke(next);
}
void Player::CheckPointReached(int checkpoint) { OnCheckPointReached.Invoke(checkpoint); }
void Player::SetJustMove() { _justMoveAway = true; }
void Player::OnLand() {}
void Player::SetPosition(const engine::Vector3& position) { GetTransform().SetPosition(position); }
void Player::UpdatePlayer(PathSegment*) {}
void Player::StartModifiers(PathSegment*) {}
void Player::FinishModifiers(PathSegment*) {}
void Player::CheckReload() {}
PathSegment* Player::GetNextCheckpoint() const { return nullptr; }
bool Player::AnyShootingModLeft() const { return false; }
bool Player::IsShootingMode(int) const { return false; }
engine::Vector3 Player::GetPositionInFuture(float) const { return GetTargetPoint(); }
void Player::MoveToEnd() {}
void Player::NextSegment() {}
void Player::PrevSegment() {}

void Player::EnableShooting(bool enable, bool) { canShoot = enable; }
void Player::Shoot() {}
void Player::HoldShoot() {}
void Player::ShowBullets(int n) { SetBullets(n); }
void Player::SetBullets(int n) { _bullets = n; }
void Player::Reload() { ShowBullets(kDefaultMagazineSize); }
void Player::ReloadAnimation() { SetBullets(kDefaultMagazineSize); }
void Player::SetRotation(float, float, bool) {}
void Player::EnableAiming(bool, float) {}
void Player::Turn(bool back, float, bool setTurned, engine::Ease) {
    if (setTurned) _turned = back;
}
void Player::ToggleSlide(bool, float) {}
void Player::SetTrigger(std::string_view) {}
void Player::ResetTrigger(std::string_view) {}
void Player::SetFloat(std::string_view, float) {}
void Player::Kill() {}
void Player::OnLose(Threat*) {}
void Player::OnTouchLaser() {}
void Player::LoadVariation() {}
void Player::UpdateWeapon() {}
engine::Vector3 Player::GetTargetPoint() const {
    const engine::Transform* t = _targetPoint.Get();
    return t ? t->Position() : GetTransform().Position();
}

PathSegment* Player::ChosenAt(int) const { return nullptr; }
PathSegment* Player::BaseAt(int) const { return nullptr; }
void Player::Move(PathSegment*) {}
void Player::CarryOvershoot(PathSegment*) {}
void Player::JustMoveAway() {}
void Player::FinishSegmentStep() {}
void Player::PlaceAt(int) {}
void Player::ErrorHaptic() {}

/*
 * Turns touches into the camera's height along the tower and, in inspection, into its look angles.
 * OnTouchBegin records where a touch starts, LateUpdate decides when it has become a drag,
 * OnTouchHold then moves the height, and OnTouchEnd plans a throw or leaves the camera to settle.
 * LateUpdate plays the throw or the settling one step a frame until camCentered ends it. Room and
 * inspection moves are tweens instead, and while IsTweening holds, the touch handlers and
 * LateUpdate stand aside. Start must run before inspection, because it stores the pose inspection
 * turns from and returns to.
 */
#include "base/BaseCamera.h"

#include <algorithm>
#include <cmath>

#include "base/Base.h"
#include "base/Room.h"
#include "base/UIBase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/SoundEffect.h"
#include "foundation/Sounds.h"
#include "foundation/Var.h"

// ---- the pure rules ----

int BaseCamera::Closest(const std::vector<Stop>& stops, float y) {
    int best = -1;
    for (int i = 0; i < int(stops.size()); ++i)
        if (best < 0 || std::abs(stops[std::size_t(i)].centre - y) < std::abs(stops[std::size_t(best)].centre - y))
            best = i;
    return best;
}

int BaseCamera::Above(const std::vector<Stop>& stops, float cameraY) {
    int best = -1;
    for (int i = 0; i < int(stops.size()); ++i)
        if (stops[std::size_t(i)].centre > cameraY &&
            (best < 0 || stops[std::size_t(i)].centre < stops[std::size_t(best)].centre))
            best = i;
    return best;
}

int BaseCamera::Below(const std::vector<Stop>& stops, float cameraY) {
    int best = -1;
    for (int i = 0; i < int(stops.size()); ++i)
        if (stops[std::size_t(i)].centre < cameraY &&
            (best < 0 || stops[std::size_t(i)].centre > stops[std::size_t(best)].centre))
            best = i;
    return best;
}

// Two heights matter here: `y`, which may be a projected stop, picks the nearest room, while
// `cameraY`, where the camera is now, decides the redirect.
int BaseCamera::SettleTarget(const std::vector<Stop>& stops, float y, int beganOn, bool canUnlockBasement,
                             float cameraY) {
    const int nearest = Closest(stops, y);
    if (beganOn < 0 || beganOn >= int(stops.size()) || !canUnlockBasement) return nearest;
    auto find = [&](bool Stop::*flag) {
        for (int i = 0; i < int(stops.size()); ++i)
            if (stops[std::size_t(i)].*flag) return i;
        return -1;
    };
    if (stops[std::size_t(beganOn)].basement) {
        // With centres -16.5 (basement) and 3.5, a camera at -8 is still nearer the basement, yet
        // it is sent up because -8 is above -9.
        if (cameraY > BASEMENT_LEAVE_HEIGHT) {
            const int quenbolt = find(&Stop::quenbolt);
            return quenbolt >= 0 ? quenbolt : nearest;  // a tower without that room: the nearest one
        }
    } else if (cameraY < CAM_MIN_HEIGHT_DEFAULT) {
        // The same centres the other way: a camera at 0 is nearest to 3.5, but a drag that began
        // there goes down to the basement.
        const int basement = find(&Stop::basement);
        if (basement >= 0) return basement;
    }
    return nearest;
}

// Example with centres 3.5, 16.5 and 29.5: from 3.5 at speed 100 the projection is 3.5 + 0.2 x 50
// = 13.5, nearest to 16.5, so the target is 16.5 and accel is 10000 / 26, about 385.
BaseCamera::Throw BaseCamera::PlanThrow(const std::vector<Stop>& stops, float a, float speed, int beganOn,
                                        bool canUnlockBasement, float limitTop, float bottom) {
    Throw t;
    const float p = ProjectThrow(a, speed);
    const int room = SettleTarget(stops, p, beganOn, canUnlockBasement, a);
    const int closest = Closest(stops, p);
    // A mismatch means SettleTarget redirected the touch; the throw is dropped and LateUpdate
    // settles on the redirected room instead.
    if (room < 0 || room != closest) return t;
    float b = stops[std::size_t(room)].centre;
    // A weak throw can project nearest to a room already behind the camera. From 4 at speed 50 it
    // projects to 6.5, nearest to 3.5, so the next centre above, 16.5, is taken to keep the motion
    // in the swipe's direction.
    if (a > b && speed > 0) {
        const int above = Above(stops, a);
        if (above < 0) return t;
        b = stops[std::size_t(above)].centre;
    } else if (a < b && speed < 0) {
        const int below = Below(stops, a);
        if (below < 0) return t;
        b = stops[std::size_t(below)].centre;
    }
    if (a > limitTop || a < bottom) return t;
    // Guards the division below, which has the distance b - a as its divisor.
    if (b == a) return t;  // no distance to stop over
    t.thrown = true;
    t.target = b;
    // From v squared = 2 x accel x distance. The sign follows the direction of travel; ThrowStep
    // uses the magnitude.
    t.accel = speed * speed / ((b - a) * 2);
    return t;
}

float BaseCamera::ClampHeight(float y, bool canUnlockBasement, float limitCentre, bool limitIsHighest) {
    const float lo = canUnlockBasement ? CAM_MIN_HEIGHT_WITH_BASEMENT : CAM_MIN_HEIGHT_DEFAULT;
    const float hi = limitCentre + (limitIsHighest ? CAM_ROOF_HEIGHT : CAM_TOP_HEIGHT);
    // std::clamp needs its lower bound not above its upper one, so a limit room far down the tower
    // must not pull hi under lo.
    return std::clamp(y, lo, std::max(lo, hi));
}

float BaseCamera::SettleStep(float y, float centre, float dt, bool& arrived) {
    // The step shrinks with the distance, so the approach eases out: at dt 0.02 a distance of 10
    // gives a step of 2, and the final snap comes within 0.05 of the centre.
    const float step = dt * std::abs(y - centre) * 10;
    arrived = step <= 0.01f;
    if (arrived) return centre;
    // For dt above 0.1 the step exceeds the distance; min and max stop it at the centre instead of
    // overshooting.
    return y < centre ? std::min(centre, y + step) : std::max(centre, y - step);
}

void BaseCamera::ThrowStep(float& y, float& speed, float accel, float target, float dt) {
    const float old = speed;
    const float dec = std::abs(accel) * dt;
    // Clamping at 0 keeps the deceleration from turning the throw around.
    speed = speed > 0 ? std::max(0.0f, speed - dec) : std::min(0.0f, speed + dec);
    const float from = y;
    // The mean of the old and new speed is exact for constant deceleration, so frame length hardly
    // changes where the throw ends: 100 slowed by 385 for 0.02 s gives 92.3 and a move of about
    // 1.92.
    y += (old + speed) * 0.5f * dt;
    if (InRange(target, from, y)) y = target;
}

engine::Vector2 BaseCamera::ClampLook(engine::Vector2 rot) {
    rot.x = std::clamp(rot.x, -INSPECTION_PITCH_LIMIT, INSPECTION_PITCH_LIMIT);
    rot.y = std::clamp(rot.y, -INSPECTION_YAW_LIMIT, INSPECTION_YAW_LIMIT);
    return rot;
}

// The lower end is excluded, so a step that does not move never counts as passing the target.
bool BaseCamera::InRange(float val, float a, float b) { return val > std::min(a, b) && val <= std::max(a, b); }

// ---- the tower as the camera sees it ----

const Base* BaseCamera::TheBase() const { return baseRef.Get() ? baseRef.Get() : Base::Instance(); }

// Null rooms are dropped, so a position in this list can differ from the tower index in
// Base::rooms. Stops and IndexOf build on the same list and order, which lets an index from the
// pure rules be used on it.
std::vector<Room*> BaseCamera::TowerRooms() const {
    std::vector<Room*> out;
    if (const Base* base = TheBase())
        for (Room* r : base->rooms)
            if (r) out.push_back(r);
    return out;
}

std::vector<BaseCamera::Stop> BaseCamera::Stops() const {
    std::vector<Stop> out;
    for (const Room* r : TowerRooms()) out.push_back({r->type == Base::RoomType::Basement, r->type == Base::RoomType::Quenbolt, GetRoomCenterY(*r)});
    return out;
}

int BaseCamera::IndexOf(const Room* room) const {
    const std::vector<Room*> rooms = TowerRooms();
    for (int i = 0; i < int(rooms.size()); ++i)
        if (rooms[std::size_t(i)] == room) return i;
    return -1;
}

float BaseCamera::Height() const { return GetTransform().Position().y; }

void BaseCamera::SetHeight(float y) {
    engine::Vector3 p = GetTransform().Position();
    p.y = y;
    GetTransform().SetPosition(p);
}

float BaseCamera::GetRoomCenterY(const Room& room) {
    const float offset = room.type == Base::RoomType::Basement ? CAM_ROOM_BASEMENT_OFFSET : CAM_ROOM_OFFSET;
    return room.GetTransform().Position().y + offset;
}

Room* BaseCamera::GetClosestRoomToPos(float y) const {
    const int i = Closest(Stops(), y);
    return i < 0 ? nullptr : TowerRooms()[std::size_t(i)];
}
Room* BaseCamera::GetClosestRoomToCamera() const { return GetClosestRoomToPos(Height()); }
Room* BaseCamera::GetRoomAboveCamera() const {
    const int i = Above(Stops(), Height());
    return i < 0 ? nullptr : TowerRooms()[std::size_t(i)];
}
Room* BaseCamera::GetRoomBelowCamera() const {
    const int i = Below(Stops(), Height());
    return i < 0 ? nullptr : TowerRooms()[std::size_t(i)];
}

// The first room found is kept and later calls return it without searching again; with no rooms
// nothing is kept and the next call searches anew.
Room* BaseCamera::GetHighestRoom() {
    if (!highest)
        for (Room* r : TowerRooms())
            if (!highest || GetRoomCenterY(*r) > GetRoomCenterY(*highest)) highest = r;
    return highest;
}

Room* BaseCamera::GetLowestRoom() {
    if (!lowest)
        for (Room* r : TowerRooms())
            if (!lowest || GetRoomCenterY(*r) < GetRoomCenterY(*lowest)) lowest = r;
    return lowest;
}

Room* BaseCamera::GetNextLockedRoom() const {
    Room* best = nullptr;
    for (Room* r : TowerRooms())
        if (!r->GetData().opened && (!best || GetRoomCenterY(*r) < GetRoomCenterY(*best))) best = r;
    return best;
}

// With CAMERA_CLAMP_TO_LOCKED false the locked-room branch is compiled out, and the limit is the
// highest room whether rooms are open or not.
Room* BaseCamera::GetNextLockedOrLastRoom() {
    if constexpr (CAMERA_CLAMP_TO_LOCKED) {
        if (Room* r = GetNextLockedRoom()) return r;
    }
    return GetHighestRoom();
}

float BaseCamera::GetTopValidPosition() {
    Room* r = GetNextLockedOrLastRoom();
    return r ? GetRoomCenterY(*r) : Height();
}

// Takes the first room in list order rather than comparing heights, so it relies on the tower
// being listed from the bottom up.
float BaseCamera::GetBotValidPosition() const {
    const std::vector<Room*> rooms = TowerRooms();
    return rooms.empty() ? Height() : GetRoomCenterY(*rooms.front());
}

// `y` chooses the nearest room, but the redirect uses the live height and the room where the last
// touch began; without such a room IndexOf gives -1 and the nearest one wins.
Room* BaseCamera::GetRoomInUpdate(float y) const {
    const int i = SettleTarget(Stops(), y, IndexOf(scrollBeganOn.Get()), Var::CanUnlockBasement(), Height());
    return i < 0 ? nullptr : TowerRooms()[std::size_t(i)];
}

void BaseCamera::ClampCamera() {
    Room* limit = GetNextLockedOrLastRoom();
    if (!limit) return;
    SetHeight(ClampHeight(Height(), Var::CanUnlockBasement(), GetRoomCenterY(*limit), limit == GetHighestRoom()));
}

engine::Quaternion BaseCamera::GetGyro() const { return engine::Input::Gyro().attitude; }

// ---- operations ----

void BaseCamera::EnterBase(int roomIndex) {
    const Base* base = TheBase();
    if (!base || roomIndex < 0 || roomIndex >= int(base->rooms.size()) || !base->rooms[std::size_t(roomIndex)]) return;
    SetHeight(GetRoomCenterY(*base->rooms[std::size_t(roomIndex)]));
    camSpeed = newAccel = 0;
    // Left uncentred so that the next free LateUpdate finds the camera at the centre and raises
    // OnRoomStopped for the room.
    camCentered = false;
}

void BaseCamera::GoToRoom(Room& room) {
    OnStartedMovingCamera.Invoke();
    const float centre = GetRoomCenterY(room);
    // Half a second plus distance / 200: one room of 13 units takes 0.565 s, 100 units take 1 s.
    const float duration = std::abs(Height() - centre) / 200 + 0.5f;
    camSpeed = newAccel = 0;
    // A former move must end first, or two tweens would write the height in the same frame.
    moveTween_.Kill();
    // The room may be destroyed before the tween completes, so the callback holds a Ref and checks
    // it instead of keeping a raw pointer.
    engine::Ref<Room> target(&room);
    moveTween_ = engine::Tweens::To([this] { return Height(); }, [this](float y) { SetHeight(y); }, centre, duration)
                     .SetEase(engine::Ease::InOutSine)
                     .SetTarget(this)
                     .OnComplete([this, target] {
                         if (Room* r = target.Get()) StopppedMoving(*r);
                     });
}

void BaseCamera::StopppedMoving(Room& room) {
    OnRoomStopped.Invoke(room);
    // With camCentered false, LateUpdate settles once more after the move and raises OnRoomStopped
    // again on arrival, so listeners must accept a repeat.
    camCentered = false;
    startedMovingCamera = false;
}

void BaseCamera::EnterInspection() {
    if (inspecting) return;
    inspecting = true;
    lookAroundDisabled = true;
    engine::Input::Gyro().enabled = true;
    engine::Transform& t = GetTransform();
    const engine::Vector3 local = t.LocalPosition();
    // The z and y tweens run together; each setter rereads the position and changes its own axis,
    // so neither overwrites the other.
    zTween_ = engine::Tweens::To([&t] { return t.LocalPosition().z; },
                                 [&t](float z) {
                                     engine::Vector3 p = t.LocalPosition();
                                     p.z = z;
                                     t.SetLocalPosition(p);
                                 },
                                 INSPECTION_CAM_Z, INSPECTION_ANIM_DURATION)
                  .SetTarget(this);
    yTween_ = engine::Tweens::To([&t] { return t.LocalPosition().y; },
                                 [&t](float y) {
                                     engine::Vector3 p = t.LocalPosition();
                                     p.y = y;
                                     t.SetLocalPosition(p);
                                 },
                                 local.y + INSPECTION_CAM_Y_OFFSET, INSPECTION_ANIM_DURATION)
                  .SetTarget(this);
    lookCall_ = engine::Tweens::DelayedCall(0.4f, [this] { lookAroundDisabled = false; }, true).SetTarget(this);
    // The look is stored as an offset from defaultRot, so zero means the scene's own tilt.
    camRot = {0, 0};
    PlayCatalogueSound(&Sounds::baseZoomIn);
    if (Room* r = GetClosestRoomToCamera()) r->FadeInAudio(true);
}

void BaseCamera::ExitInspection() {
    if (!inspecting) return;
    inspecting = false;
    engine::Input::Gyro().enabled = false;
    // Leaving within 0.4 s would otherwise let the pending call enable looking around too early in
    // a quick second inspection.
    lookCall_.Kill();
    engine::Transform& t = GetTransform();
    // Chosen before the tweens start, so the height target and the audio fade refer to the same
    // room.
    Room* nearest = GetClosestRoomToCamera();
    zTween_ = engine::Tweens::To([&t] { return t.LocalPosition().z; },
                                 [&t](float z) {
                                     engine::Vector3 p = t.LocalPosition();
                                     p.z = z;
                                     t.SetLocalPosition(p);
                                 },
                                 defaultZPos, INSPECTION_ANIM_DURATION)
                  .SetEase(engine::Ease::InOutSine)
                  .SetTarget(this);
    if (nearest) {
        // The camera's parent keeps the tower's heights, so the local height is the centre.
        yTween_ = engine::Tweens::To([&t] { return t.LocalPosition().y; },
                                     [&t](float y) {
                                         engine::Vector3 p = t.LocalPosition();
                                         p.y = y;
                                         t.SetLocalPosition(p);
                                     },
                                     GetRoomCenterY(*nearest), INSPECTION_ANIM_DURATION)
                      .SetTarget(this);
    }
    rotTween_ = engine::TransformTweens::RotateLocal(t, defaultRot, INSPECTION_ANIM_DURATION)
                    .SetEase(engine::Ease::OutCubic)
                    .SetTarget(this);
    PlayCatalogueSound(&Sounds::baseZoomOut);
    if (nearest) nearest->FadeInAudio(false);
}

const engine::Finger* BaseCamera::FreeFinger() const {
    for (const engine::Finger& f : engine::Input::Fingers())
        if (f.isDown && !f.startedOverGui) return &f;
    return nullptr;
}

bool BaseCamera::IsFingerDown() const { return FreeFinger() != nullptr; }
bool BaseCamera::IsFingerMovingCamera() const { return IsFingerDown() && startedMovingCamera; }

// ---- the engine's calls ----

void BaseCamera::Start() {
    // Read before inspection moves the camera; ExitInspection tweens back to these values.
    defaultZPos = GetTransform().LocalPosition().z;
    defaultRot = GetTransform().LocalEulerAngles();
    baseUI = UIBase::Instance();
}

void BaseCamera::OnEnable() {
    down_ = engine::Input::OnFingerDown.Subscribe([this](const engine::Finger& f) { OnTouchBegin(f); });
    held_ = engine::Input::OnFingerHeld.Subscribe([this](const engine::Finger& f) { OnTouchHold(f); });
    up_ = engine::Input::OnFingerUp.Subscribe([this](const engine::Finger& f) { OnTouchEnd(f); });
}

void BaseCamera::OnDisable() {
    down_ = {};
    held_ = {};
    up_ = {};
}

// Each tween and the delayed call were given this camera as target, so one call ends them before
// their callbacks can touch a destroyed object.
void BaseCamera::OnDestroy() { engine::Tweens::Kill(this); }

void BaseCamera::OnTouchBegin(const engine::Finger& finger) {
    if (finger.startedOverGui || IsTweening()) return;
    startedMovingCamera = false;
    fingerDownScreenPos = finger.screenPosition;
    // A touch during a throw stops it where it is.
    if (!camCentered) camSpeed = newAccel = 0;
    camCentered = false;
    // Remembered for the basement redirect, which depends on where the drag began, not on where it
    // is now.
    scrollBeganOn = GetClosestRoomToCamera();
}

void BaseCamera::OnTouchHold(const engine::Finger& finger) {
    if (finger.startedOverGui || IsTweening() || !startedMovingCamera || inspecting) return;
    // Desktop and device alike take the device's factor: a finger moving up moves the camera down.
    const float d = finger.ScaledDelta().y * -1.6f;
    lastScaledDeltaY = d;
    SetHeight(Height() + d * CAM_SCREEN_TO_WORLD_MULTIPLIER);
    ClampCamera();
}

void BaseCamera::OnTouchEnd(const engine::Finger& finger) {
    if (finger.startedOverGui || IsTweening() || !startedMovingCamera) return;
    // Cleared even when no throw follows; camCentered is still false from OnTouchBegin, so
    // LateUpdate then settles the camera.
    startedMovingCamera = false;
    // The limit of 40 applies after the factor 1.6, so the finger's last scaled step must exceed
    // 25.
    if (!IsThrow(finger.swipe, lastScaledDeltaY)) return;
    const std::vector<Stop> stops = Stops();
    const Throw t = PlanThrow(stops, Height(), lastScaledDeltaY, IndexOf(scrollBeganOn.Get()),
                              Var::CanUnlockBasement(), GetTopValidPosition(), GetBotValidPosition());
    if (!t.thrown) {
        camSpeed = newAccel = 0;
        return;
    }
    camSpeed = lastScaledDeltaY;
    targetCamPos = t.target;
    newAccel = t.accel;
}

void BaseCamera::LateUpdate() {
    const Base* base = TheBase();
    if (!base || !base->on || IsTweening()) return;
    const engine::Finger* finger = FreeFinger();
    if (inspecting) {
        if (lookAroundDisabled) return;
        if (finger) {
            const engine::Vector2 move = finger->ScreenDelta();
            camRot.x += move.y * engine::Input::ScreenFactor() * INSPECTION_TOUCH_LOOK_SENSITIVITY;
            camRot.y -= move.x * engine::Input::ScreenFactor() * INSPECTION_TOUCH_LOOK_SENSITIVITY;
        }
        const engine::Gyroscope& gyro = engine::Input::Gyro();
        if (base->data.gyroEnabled && gyro.available) {
            camRot.x -= gyro.rotationRateUnbiased.x * INSPECTION_GYRO_LOOK_SENSITIVITY;
            camRot.y -= gyro.rotationRateUnbiased.y * INSPECTION_GYRO_LOOK_SENSITIVITY;
        }
        // Clamping the stored offset rather than the final angle means turning back from a limit
        // responds at once, with no excess to undo first.
        camRot = ClampLook(camRot);
        GetTransform().SetLocalEulerAngles({defaultRot.x + camRot.x, defaultRot.y + camRot.y, defaultRot.z});
        return;
    }
    if (!startedMovingCamera && finger && (!baseUI || baseUI->CanMoveCamera())) {
        const float travel = std::hypot(fingerDownScreenPos.x - finger->screenPosition.x, fingerDownScreenPos.y - finger->screenPosition.y) * engine::Input::ScalingFactor();
        if (IsDrag(travel)) {
            // Raised before the flag is set, so a listener that asks IsFingerMovingCamera still
            // gets false.
            OnStartedMovingCamera.Invoke();
            startedMovingCamera = true;
        }
    }
    // A held finger keeps the camera from settling or being thrown; one that began over the
    // interface does not count.
    if (finger || camCentered) return;
    Room* room = GetRoomInUpdate();
    if (!room) return;
    const float dt = engine::Time::DeltaTime();
    // A throw has priority over settling until its speed has run out.
    if (std::abs(camSpeed) > 0.001f) {
        float y = Height();
        ThrowStep(y, camSpeed, newAccel, targetCamPos, dt);
        SetHeight(y);
        ClampCamera();
        if (std::abs(camSpeed) <= 0.001f) {
            camCentered = true;
            camSpeed = 0;
            OnRoomStopped.Invoke(*room);
        }
        return;
    }
    bool arrived = false;
    SetHeight(SettleStep(Height(), GetRoomCenterY(*room), dt, arrived));
    // Setting camCentered makes later frames return early, so the arrival is announced once and
    // not every frame.
    if (arrived) {
        camCentered = true;
        OnRoomStopped.Invoke(*room);
    }
}

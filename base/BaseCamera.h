#pragma once
// The base's camera: it rests on one room of the tower at a time. A drag scrolls it, a quick
// swipe throws it to the next room with a smooth stop, a released finger lets it settle on the
// nearest room; the basement below the tower is a stop only once it can be unlocked. It raises
// OnRoomStopped when it comes to rest and OnStartedMovingCamera when a drag or a move begins. In
// inspection it moves into the room and looks around by touch or the gyroscope.
//
// The arithmetic (drag start, throw, settle, clamps, the basement redirect, the look clamps) is
// in pure static functions over room centres, so the component only feeds them heights and fingers.
// Main thread only.
#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Tween.h"

class Base;
class Room;
class UIBase;

class BaseCamera : public engine::Component {
public:
    static constexpr float CAM_ROOM_OFFSET = 3.5f;
    static constexpr float CAM_ROOM_BASEMENT_OFFSET = 5.0f;
    static constexpr float CAM_MIN_HEIGHT_WITH_BASEMENT = -20.0f;
    static constexpr float CAM_MIN_HEIGHT_DEFAULT = 1.0f;
    static constexpr float CAM_TOP_HEIGHT = 5.0f;
    static constexpr float CAM_ROOF_HEIGHT = 14.0f;
    static constexpr float CAM_ACCELERATION = 500.0f;
    static constexpr float CAM_MIN_SWIPE_AMOUNT = 40.0f;
    static constexpr float CAM_SCREEN_TO_WORLD_MULTIPLIER = 0.012f;
    static constexpr float CAM_MIN_TOUCH_DISTANCE_TO_MOVE = 10.0f;
    static constexpr float INSPECTION_TOUCH_LOOK_SENSITIVITY = 90.0f;
    static constexpr float INSPECTION_GYRO_LOOK_SENSITIVITY = 1.0f;
    static constexpr float INSPECTION_CAM_Z = -8.0f;
    static constexpr float INSPECTION_CAM_Y_OFFSET = 1.0f;
    static constexpr float INSPECTION_ANIM_DURATION = 0.5f;
    static constexpr bool CAMERA_CLAMP_TO_LOCKED = false;
    static constexpr float BASEMENT_LEAVE_HEIGHT = -9.0f;  // a drag from the basement above this leaves it
    static constexpr float INSPECTION_PITCH_LIMIT = 35.0f, INSPECTION_YAW_LIMIT = 60.0f;

    engine::Event<Room&> OnRoomStopped;
    engine::Event<> OnStartedMovingCamera;

    // ---- set in the scene ----
    engine::Ref<engine::Camera> cam;
    engine::Ref<Base> baseRef;
    ENGINE_FIELDS(cam, baseRef)

    // ---- state ----
    UIBase* baseUI = nullptr;  // the base screen, found when the object starts
    float lastScaledDeltaY = 0;
    float camSpeed = 0;
    float newAccel = 0;
    bool camCentered = false;
    bool startedMovingCamera = false;
    bool inspecting = false;
    bool lookAroundDisabled = false;
    float defaultZPos = 0;
    engine::Vector3 defaultRot{0, 0, 0};  // the scene's tilt; the look turns from it and back to it
    engine::Vector2 fingerDownScreenPos{0, 0};
    engine::Vector2 camRot{0, 0};  // inspection pitch x, yaw y, degrees
    float targetCamPos = 0;
    Room* highest = nullptr;
    Room* lowest = nullptr;
    engine::Ref<Room> scrollBeganOn;

    // ---- the pure rules ----
    // One room as the rules see it: its type and centre height.
    struct Stop {
        bool basement = false;  // the room below the tower
        bool quenbolt = false;  // the room a drag out of the basement settles on
        float centre = 0;
    };
    // The index of the stop nearest to `y` (the first on a tie); -1 without stops.
    static int Closest(const std::vector<Stop>& stops, float y);
    // The stop nearest to `cameraY` whose centre is above (below) it; -1 when none is.
    static int Above(const std::vector<Stop>& stops, float cameraY);
    static int Below(const std::vector<Stop>& stops, float cameraY);
    // The stop to settle on for height `y`: the nearest, unless a touch that began on stop
    // `beganOn` (-1: none) is redirected while the basement can be unlocked: from the basement
    // with the camera above -9 to the Quenbolt room (the nearest room when the tower has none),
    // from any other room with the camera below 1 to the basement.
    static int SettleTarget(const std::vector<Stop>& stops, float y, int beganOn, bool canUnlockBasement, float cameraY);
    // A touch with `scaledTravel` of finger travel has become a drag.
    static bool IsDrag(float scaledTravel) { return scaledTravel > CAM_MIN_TOUCH_DISTANCE_TO_MOVE; }
    // A release is a throw when the input calls it a swipe and the last step exceeds 40.
    static bool IsThrow(bool swipe, float lastStep) { return swipe && std::abs(lastStep) > CAM_MIN_SWIPE_AMOUNT; }
    // Where a throw of `speed` from height `a` would stop.
    static float ProjectThrow(float a, float speed) { return a + speed / CAM_ACCELERATION * (std::abs(speed) * 0.5f); }
    struct Throw {
        bool thrown = false;
        float target = 0;  // the height it stops at
        float accel = 0;   // the deceleration that stops it there
    };
    // The throw of a release with last step `speed` from height `a`: `limitTop` is the limit
    // room's centre, `bottom` the first room's. None when redirected, past the tower, without a
    // room ahead, or when the target equals the start (no distance to decelerate over).
    static Throw PlanThrow(const std::vector<Stop>& stops, float a, float speed, int beganOn, bool canUnlockBasement,
                           float limitTop, float bottom);
    // The camera's height kept within the limits: from -20 (basement unlockable) or 1, to the
    // limit room's centre plus 14 (it is the highest room) or plus 5.
    static float ClampHeight(float y, bool canUnlockBasement, float limitCentre, bool limitIsHighest);
    // One settling step from `y` towards `centre`: moves at most dt x distance x 10; `arrived`
    // when that step is 0.01 or less (the height is then the centre).
    static float SettleStep(float y, float centre, float dt, bool& arrived);
    // One throw step: the speed moves towards 0 by |accel| x dt; the height by the mean speed,
    // snapped to `target` when it was passed.
    static void ThrowStep(float& y, float& speed, float accel, float target, float dt);
    // Pitch within +-35 degrees, yaw within +-60.
    static engine::Vector2 ClampLook(engine::Vector2 rot);
    // `val` > min(a, b) and `val` <= max(a, b).
    static bool InRange(float val, float a, float b);

    // ---- operations ----
    void EnterBase(int roomIndex);
    void GoToRoom(Room& room);
    void StopppedMoving(Room& room);
    void EnterInspection();
    void ExitInspection();
    bool IsFingerMovingCamera() const;
    bool IsFingerDown() const;
    bool IsInspecting() const { return inspecting; }
    static float GetRoomCenterY(const Room& room);
    Room* GetClosestRoomToPos(float y) const;
    Room* GetClosestRoomToCamera() const;
    Room* GetRoomAboveCamera() const;
    Room* GetRoomBelowCamera() const;
    Room* GetHighestRoom();
    Room* GetLowestRoom();
    Room* GetNextLockedRoom() const;
    Room* GetNextLockedOrLastRoom();
    float GetTopValidPosition();
    float GetBotValidPosition() const;
    Room* GetRoomInUpdate(float y) const;
    Room* GetRoomInUpdate() const { return GetRoomInUpdate(Height()); }
    void ClampCamera();
    engine::Quaternion GetGyro() const;
    // A tween (a room move or an inspection move) is moving the camera.
    bool IsTweening() const { return moveTween_.IsActive() || zTween_.IsActive() || yTween_.IsActive(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnTouchBegin(const engine::Finger& finger);
    void OnTouchHold(const engine::Finger& finger);
    void OnTouchEnd(const engine::Finger& finger);

private:
    const Base* TheBase() const;
    std::vector<Stop> Stops() const;
    std::vector<Room*> TowerRooms() const;
    int IndexOf(const Room* room) const;
    float Height() const;
    void SetHeight(float y);
    // The first finger down that did not begin over the interface, or null.
    const engine::Finger* FreeFinger() const;

    engine::Subscription down_, held_, up_;
    engine::Tween moveTween_, zTween_, yTween_, rotTween_, lookCall_;
};

#pragma once
// The base's camera: it rests on one room of the tower at a time and raises OnRoomStopped when it
// comes to rest, OnStartedMovingCamera when it starts to move. This build places it on a room on
// entry; dragging, throwing and inspection arrive with the base screen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"

class Base;
class Room;

class BaseCamera : public engine::Component {
public:
    static constexpr float CAM_ROOM_OFFSET = 3.5f;           // a room's centre above its position
    static constexpr float CAM_ROOM_BASEMENT_OFFSET = 5.0f;  // the basement's

    engine::Event<Room&> OnRoomStopped;
    engine::Event<> OnStartedMovingCamera;

    // ---- set in the scene ----
    engine::Ref<engine::Camera> cam;
    engine::Ref<Base> baseRef;
    ENGINE_FIELDS(cam, baseRef)

    bool inspecting = false;

    // Puts the camera at the centre height of tower room `roomIndex` (x and z unchanged).
    void EnterBase(int roomIndex);
    static float GetRoomCenterY(const Room& room);
    // A finger that did not begin over the interface is down and has become a drag.
    bool IsFingerMovingCamera() const { return false; }
    bool IsInspecting() const { return inspecting; }
};

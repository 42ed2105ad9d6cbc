#include "base/BaseCamera.h"

#include "base/Base.h"
#include "base/Room.h"
#include "engine/core/Transform.h"

float BaseCamera::GetRoomCenterY(const Room& room) {
    const float offset = room.type == Base::RoomType::Basement ? CAM_ROOM_BASEMENT_OFFSET : CAM_ROOM_OFFSET;
    return room.GetTransform().Position().y + offset;
}

void BaseCamera::EnterBase(int roomIndex) {
    const Base* base = baseRef.Get() ? baseRef.Get() : Base::Instance();
    if (!base || roomIndex < 0 || roomIndex >= int(base->rooms.size()) || !base->rooms[std::size_t(roomIndex)]) return;
    engine::Vector3 p = GetTransform().Position();
    p.y = GetRoomCenterY(*base->rooms[std::size_t(roomIndex)]);
    GetTransform().SetPosition(p);
}

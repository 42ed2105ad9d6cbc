#pragma once
// The display state of a room on the base screen (UIBase::RoomState), apart from the screen so
// that its widgets can name it without the screen's header.
enum class BaseRoomState : int { NONE = -1, CLOSED = 0, OPEN_PRE_ITEM = 1, OPEN_POST_ITEM = 2, COMPLETED = 3 };

#include "base/Base.h"

int Base::GetTotalBonusForRoomCompletitions(RoomBonusType) const { return 0; }

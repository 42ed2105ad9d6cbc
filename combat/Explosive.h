#pragma once
// The explosives live in combat/hazards/.
#include "combat/hazards/Explosive.h"

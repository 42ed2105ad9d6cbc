#pragma once
// The hostage lives with the spots.
#include "combat/spots/Hostage.h"

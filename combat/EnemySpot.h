#pragma once
// The enemy spots live with the other spots.
#include "combat/spots/EnemySpot.h"

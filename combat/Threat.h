#pragma once
// Threats live in combat/enemies/; this path stays for the code that includes it.
#include "combat/enemies/Threat.h"

#pragma once
// Stands in for the threats until the combat code lands: only the lives a boss fight sets.
#include "combat/Hittable.h"
#include "engine/data/Fields.h"

class Threat : public Hittable {
public:
    int lives = 1;  // hit points left
    ENGINE_FIELDS(lives)

    virtual void SetLives(int value) { lives = value; }
};

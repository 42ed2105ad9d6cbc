#pragma once
// Keeps its object (the root it sits on) across scene loads from the moment the object is created.
#include "engine/core/Component.h"

class DontDestroy : public engine::Component {
public:
    void Awake() override;
};

#pragma once
// An information bubble with an arrow that points at `anchor` and keeps inside `fitRect`: it
// hangs below the anchor when there is more room under it than over it (currentFaceBot), else
// stands above it, keeps a tenth of its own size from the fit rectangle's edges, and slides its
// arrow at most 0.3 of its width off centre towards the anchor. From its first frame it places
// itself whenever the anchor's transform changed; screens force a placement after changing it.
// Points go through the UI camera (the "UICamera" object; the overlay when there is none).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

class PopoverBubble : public engine::Component {
public:
    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::RectTransform> arrow, meRect, fitRect;
    float addedOffsetArrowY = 0, addedOffsetBubbleY = 0;
    ENGINE_FIELDS(anchor, arrow, meRect, fitRect, addedOffsetArrowY, addedOffsetBubbleY)

    bool currentFaceBot = false;
    engine::Vector3 minCorner{0, 0, 0}, maxCorner{0, 0, 0};  // the fit rectangle at the last placement
    engine::Ref<engine::Camera> cam;
    bool canReposition = false;

    void Reposition(bool force);
    void RepositionForce() { Reposition(true); }

    void Start() override { canReposition = true; }
    void LateUpdate() override {
        if (canReposition) Reposition(false);
    }

private:
    engine::Camera* UICamera();
};

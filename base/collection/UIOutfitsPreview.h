#pragma once
// The outfit screen's preview hero: dressed in the worn outfit with the selected gun, turned by a
// horizontal drag (a flick keeps it turning and slowing), and turned back to its rest angle of
// -30 degrees once it stops.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/ui/PointerEvents.h"

class UIOutfits;

class UIOutfitsPreview : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    static constexpr float kRestAngle = -30;

    engine::Ref<engine::GameObject> player;    // animator below, a Weapons gun set, an AddonManager, a "Cube"
    engine::Ref<engine::Transform> playerRect;  // turns with the character
    ENGINE_FIELDS(player, playerRect)

    UIOutfits* owner = nullptr;
    bool draging = false, dragReset = true;
    engine::Vector3 previewRotation{0, 0, 0};
    float inertia = 0;

    void Setup(UIOutfits* owner);
    // Scale 1 at once; dressed at once, or 0.075 s (unscaled) later with animation.
    void UpdateData(bool with_animation);
    void UpdateVariation(bool with_animation);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // The same with the frame's horizontal movement in screen points, for code and tests.
    void BeginDrag();
    void Drag(float deltaX);
    void EndDrag();

    void Update() override;
};

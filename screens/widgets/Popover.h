#pragma once
// The scene's tooltip: a bubble placed at a screen point inside `meRect`, under the point when it
// lies in the upper half and over it otherwise, kept 0.55 of its own size from the edges, with its
// arrow at the edge towards the point. It shows a text or a copy of a given content, sized to fit,
// and pops in (0.35 s, OutQuint, default clock). One per scene (Instance); hidden when created.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class Popover : public engine::Component {
public:
    engine::Ref<engine::RectTransform> bubble, arrow, viewText, viewRect, meRect;
    engine::Ref<engine::Text> textContent;
    ENGINE_FIELDS(bubble, arrow, viewText, viewRect, meRect, textContent)

    engine::Ref<engine::Camera> cam;

    static Popover* Instance() { return instance_.Get(); }
    static void ResetStatics() { instance_.Reset(); }

    void ShowPopover(const engine::Vector2& screenPos, std::string_view text);
    void ShowPopover(const engine::Vector2& screenPos, engine::RectTransform& content);
    void HideBubble();

    void Awake() override;
    void OnDestroy() override;

private:
    void SizePlaceAndShow(const engine::Vector2& screenPos);
    engine::Camera* UICamera();
    static inline engine::Ref<Popover> instance_;
};

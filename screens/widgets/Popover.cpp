/*
 * Fills the tooltip bubble, measures it and places it by a screen point. Both ShowPopover
 * overloads hide the bubble, switch on one of the two views, fill it and end in SizePlaceAndShow.
 * That order matters, since the place depends on the size the new content gives the bubble. Awake
 * registers the instance that callers reach through Instance, and a later Awake replaces it.
 */
#include "screens/widgets/Popover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "foundation/TransformExtensions.h"
#include "screens/widgets/Placement.h"

using namespace engine;

void Popover::Awake() {
    instance_ = this;
    HideBubble();
}

void Popover::OnDestroy() {
    // Another popover may have registered since, and its registration must outlive this one.
    if (instance_.Get() == this) instance_.Reset();
}

Camera* Popover::UICamera() {
    if (!cam) cam = RectTransform::UICamera();
    return cam.Get();
}

void Popover::HideBubble() {
    if (RectTransform* b = bubble.Get()) b->GetGameObject().SetActive(false);
}

void Popover::ShowPopover(const Vector2& screenPos, std::string_view text) {
    HideBubble();
    if (RectTransform* v = viewText.Get()) v->GetGameObject().SetActive(true);
    if (RectTransform* v = viewRect.Get()) v->GetGameObject().SetActive(false);
    if (Text* t = textContent.Get()) t->SetText(text);
    SizePlaceAndShow(screenPos);
}

void Popover::ShowPopover(const Vector2& screenPos, RectTransform& content) {
    HideBubble();
    if (RectTransform* v = viewText.Get()) v->GetGameObject().SetActive(false);
    RectTransform* holder = viewRect.Get();
    if (holder) {
        holder->GetGameObject().SetActive(true);
        // The old copy has to be gone at once, because the layout is rebuilt within this same
        // call.
        TransformExtensions::DestroyAllChildrenImmediate(*holder);
        if (GameObject* copy = Instantiate(&content.GetGameObject(), holder)) {
            copy->SetActive(true);
            auto& layout = copy->AddComponent<LayoutElement>();
            // The size is read from the source and passed on as the preferred size, which the
            // layout rebuild then works with.
            const Vector2 size = content.Size();
            layout.preferredWidth = size.x;
            layout.preferredHeight = size.y;
        }
    }
    SizePlaceAndShow(screenPos);
}

void Popover::SizePlaceAndShow(const Vector2& screenPos) {
    RectTransform* b = bubble.Get();
    RectTransform* area = meRect.Get();
    if (!b || !area) return;
    b->GetGameObject().SetActive(true);
    // Without this rebuild, Size() below could still be that of the previous content.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*b);

    Camera* camera = UICamera();
    Vector2 p{0, 0};
    area->ScreenPointToLocalPoint(screenPos, camera, p);
    const Vector2 size = b->Size();
    const float w2 = area->Size().x / 2, h2 = area->Size().y / 2;
    const float h = arrow ? arrow->Size().y : 0;
    // h2 cancels out, so this asks whether p.y > 0; a point exactly at 0 gets the bubble above it.
    const bool upper = h2 + p.y > h2 - p.y;  // the point is in the upper half: the bubble goes under it
    // With p.y = 200, a bubble 100 high and an arrow 20 high, y is 200 - 50 - 10 = 140.
    const float y = upper ? p.y - size.y / 2 - h / 2 : p.y + size.y / 2 + h / 2;
    // In an area 1000 wide, a bubble 200 wide keeps its x within -390..390, since 500 - 110 = 390.
    b->SetAnchoredPosition({placement::Clamp(p.x, 0.55f * size.x - w2, w2 - 0.55f * size.x),
                            placement::Clamp(y, 0.55f * size.y - h2, h2 - 0.55f * size.y)});
    if (RectTransform* point = arrow.Get())
        placement::PlaceArrow(*point, *b, screenPos, camera, upper, upper ? size.y / 2 - 10 : -(size.y / 2 - 10));

    // Pop in.
    Transform& t = b->GetGameObject().GetTransform();
    // The scale drops to zero only after PlaceArrow, because a point cannot be converted into the
    // space of a rect scaled to nothing.
    t.SetLocalScale(Vector3(0));
    // A pop-in still running from an earlier show would write the same scale as the new one.
    Tweens::Kill(&t);
    TransformTweens::Scale(t, 1, 0.35f).SetEase(Ease::OutQuint);
}

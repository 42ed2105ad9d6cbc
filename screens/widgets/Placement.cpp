/*
 * Converts world and screen points into local space, so a bubble or its arrow moves by its local
 * position alone.
 */
#include "screens/widgets/Placement.h"

namespace placement {

using namespace engine;

void PutPivotAt(RectTransform& rect, const Vector3& world) {
    const Transform* parent = rect.Parent();
    Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    // The converted z is dropped, so the point's depth has no effect.
    local.z = rect.LocalPosition().z;
    rect.SetLocalPosition(local);
}

void PlaceArrow(RectTransform& arrow, const RectTransform& bubble, const Vector2& screenPoint, const Camera* camera,
                bool pointingUp, float y) {
    Vector2 inBubble{0, 0};
    bubble.ScreenPointToLocalPoint(screenPoint, camera, inBubble);
    // A bubble 200 wide gives a limit of 60, so a point at x = 90 leaves the arrow at 60.
    const float limit = 0.3f * bubble.Size().x;
    arrow.SetLocalEulerAngles({0, 0, pointingUp ? 180.0f : 0.0f});
    arrow.SetLocalPosition({std::clamp(inBubble.x, -limit, limit), y, arrow.LocalPosition().z});
}

}  // namespace placement

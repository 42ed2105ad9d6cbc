/*
 * Finds the interface element under a screen point and drives press, click and drag from the
 * pointer transitions. The input calls the static methods through one Router; each pointer id owns
 * a PointerState from down to up, kept in a shared map. Down chooses the press and drag objects,
 * move may turn the press into a drag, and up settles the click and ends the drag. Handlers are
 * looked up by bubbling from the hit object and then called on each matching component.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Takes the ray into the rectangle's local space, where the rectangle lies in the plane z = 0, and
// tests the crossing point. A local origin z of -10 with a direction z of 2 crosses at t = 5.
bool RayHitsRect(const RectTransform& rt, const Ray& ray, bool isLine) {
    // Written out: this runs for every graphic under every pointer.
    const Matrix4x4& m = rt.WorldToLocalCached();
    const Vector3& o = ray.origin;
    const Vector3& d = ray.direction;
    const float ox = m[0][0] * o.x + m[1][0] * o.y + m[2][0] * o.z + m[3][0];
    const float oy = m[0][1] * o.x + m[1][1] * o.y + m[2][1] * o.z + m[3][1];
    const float oz = m[0][2] * o.x + m[1][2] * o.y + m[2][2] * o.z + m[3][2];
    const float dx = m[0][0] * d.x + m[1][0] * d.y + m[2][0] * d.z;
    const float dy = m[0][1] * d.x + m[1][1] * d.y + m[2][1] * d.z;
    const float dz = m[0][2] * d.x + m[1][2] * d.y + m[2][2] * d.z;
    // A ray parallel to the plane never crosses it, and the division below would blow up.
    if (std::abs(dz) < 1e-9f) return false;
    const float t = -oz / dz;
    // A camera ray must not hit what lies behind its origin. The overlay's line starts at z = 0
    // and counts both ways, so elements on either side of that depth can be hit.
    if (!isLine && t < 0) return false;
    return rt.GetRect().Contains({ox + dx * t, oy + dy * t});
}

// Masks and groups from the graphic up to its canvas.
bool PassesMasksAndGroups(const Graphic& g, const Ray& ray, bool isLine) {
    // Set once a group that ignores its parents has been passed: groups higher up then no longer
    // matter, but rect masks still do.
    bool groupsDone = false;
    for (const Transform* t = &g.GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        bool ignoreParents = false;
        bool isCanvas = false;
        for (int i = 0; i < o.ComponentCount(); ++i) {
            const Component* c = o.GetComponentAt(i);
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(c); group && !groupsDone) {
                if (!group->blocksRaycasts) return false;
                ignoreParents = ignoreParents || group->ignoreParentGroups;
            } else if (dynamic_cast<const RectMask*>(c)) {
                if (auto* rt = RectTransform::Of(t); rt && !RayHitsRect(*rt, ray, isLine)) return false;
            } else if (auto* canvas = dynamic_cast<const Canvas*>(c)) {
                // Only a root canvas ends the walk; masks and groups above a nested canvas still
                // apply.
                isCanvas = canvas->IsRootCanvas();
            }
        }
        // Updated after the component loop, so each group on this object is heard before the ones
        // above are cut off.
        groupsDone = groupsDone || ignoreParents;
        if (isCanvas) break;
    }
    return true;
}

// Returns the nearest object, from the start upwards, with an enabled component of the handler
// type. A null start gives null, so a miss needs no special case in the callers.
template <class Handler> GameObject* FindHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr) {
        if (!o->ActiveInHierarchy()) continue;
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c)) return o;
        }
    }
    return nullptr;
}

template <class Handler, class Call> void Execute(GameObject* target, PointerEventData& data, Call call) {
    if (!target) return;
    Ref<GameObject> alive(target);
    // A handler may destroy the target or change its components, so both the reference and the
    // count are checked again before each step.
    for (int i = 0; alive && i < target->ComponentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        auto* h = dynamic_cast<Handler*>(c);
        if (!h || !c->IsActiveAndEnabled()) continue;
        LifeCycle::Guard(c, "pointer event", [&] { call(*h, data); });
    }
}

// Holds references rather than raw pointers, since the objects can be destroyed between one
// transition and the next.
struct PointerState {
    Vector2 pressPosition{0, 0};
    Vector2 position{0, 0};
    Ref<GameObject> press;
    Ref<GameObject> drag;
    bool dragging = false;
    bool eligibleForClick = false;
};

std::map<int, PointerState>& Pointers() {
    static std::map<int, PointerState> pointers;
    return pointers;
}

PointerEventData MakeData(int id, const PointerState& s, const Vector2& position, GameObject* hit) {
    PointerEventData d;
    d.pointerId = id;
    d.position = position;
    d.pressPosition = s.pressPosition;
    // Measured from the last stored position, so the data has to be built before the state takes
    // the new one.
    d.delta = position - s.position;
    d.dragging = s.dragging;
    d.hit = hit;
    d.pointerPress = s.press.Get();
    return d;
}

class Router final : public Input::PointerRouter {
public:
    bool IsOverUI(const Vector2& screen) override { return EventSystem::IsPointerOverUI(screen); }
    void Down(int id, const Vector2& screen) override { EventSystem::PointerDown(id, screen); }
    void Move(int id, const Vector2& screen) override { EventSystem::PointerMove(id, screen); }
    void Up(int id, const Vector2& screen) override { EventSystem::PointerUp(id, screen); }
    void Reset() override { EventSystem::Reset(); }
};

}  // namespace

GameObject* EventSystem::RaycastTopmost(const Vector2& screen) {
    for (Canvas* canvas : Canvas::RootCanvasesTopFirst()) {
        const Camera* camera = canvas->EventCamera();
        // Without a camera, world units are pixels, so the screen point itself is the origin and
        // the line runs straight along the depth axis.
        const Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray{Vector3(screen, 0), Vectors::Forward};
        const bool isLine = camera == nullptr;
        const auto& graphics = canvas->GraphicsInDrawOrder();
        // Backwards through the draw order, so the graphic drawn last is tried first.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            const Graphic* g = *it;
            if (!g->raycastTarget) continue;
            const RectTransform* rt = g->Rect();
            if (!rt || !RayHitsRect(*rt, ray, isLine)) continue;
            if (!PassesMasksAndGroups(*g, ray, isLine)) continue;
            return &g->GetGameObject();
        }
    }
    return nullptr;
}

void EventSystem::PointerDown(int id, const Vector2& screen) {
    PointerState s;
    s.pressPosition = s.position = screen;
    GameObject* hit = RaycastTopmost(screen);
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    GameObject* drag = FindHandler<IDragHandler>(hit);
    // An element that handles only clicks still becomes the pressed object, so the release has
    // something to compare with; the down call below then finds no handler on it.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    s.press = Ref<GameObject>(press);
    s.drag = Ref<GameObject>(drag);
    s.eligibleForClick = true;
    // Stored before the handler runs, so a Reset made from inside the handler drops this press
    // too.
    Pointers()[id] = s;
    PointerEventData data = MakeData(id, s, screen, hit);
    Execute<IPointerDownHandler>(press, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
}

void EventSystem::PointerMove(int id, const Vector2& screen) {
    auto found = Pointers().find(id);
    if (found == Pointers().end()) return;
    PointerState s = found->second;
    // A move without a change of position sends no events.
    if (screen == s.position) return;
    PointerEventData data = MakeData(id, s, screen, nullptr);
    // Distance is taken from the press point, not the last position, so slow movement adds up. At
    // the initial threshold of 10, an offset of (6, 8) is exactly enough.
    if (GameObject* drag = s.drag.Get(); drag && !s.dragging && glm::length(screen - s.pressPosition) >= dragThreshold_) {
        s.dragging = data.dragging = true;
        Execute<IBeginDragHandler>(drag, data, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        // A button inside a scrolling list loses its press here. When one object takes both press
        // and drag, it keeps the press and can still be clicked after dragging.
        if (GameObject* press = s.press.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
            s.eligibleForClick = false;
            s.press.Reset();
            data.pointerPress = nullptr;
        }
    }
    // Not an else: the move that begins a drag also delivers its first drag event, with the same
    // delta.
    if (s.dragging)
        Execute<IDragHandler>(s.drag.Get(), data, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
    s.position = screen;
    Pointers()[id] = s;
}

void EventSystem::PointerUp(int id, const Vector2& screen) {
    // Delivers the last stretch of movement first, which may itself begin a drag. The stored
    // position then equals the release point, so the events below carry a zero delta.
    PointerMove(id, screen);
    auto found = Pointers().find(id);
    if (found == Pointers().end()) return;
    const PointerState s = found->second;
    // Removed before any handler runs; the rest works on the copy.
    Pointers().erase(found);
    GameObject* hit = RaycastTopmost(screen);
    PointerEventData data = MakeData(id, s, screen, hit);
    GameObject* press = s.press.Get();
    Execute<IPointerUpHandler>(press, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    // The release must bubble to the very object that was pressed. If a child took the down and
    // only its parent handles clicks, the two differ and no click is sent.
    if (press && s.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, data, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    if (s.dragging)
        Execute<IEndDragHandler>(s.drag.Get(), data, [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
}

void EventSystem::Reset() { Pointers().clear(); }

void EventSystem::Attach() {
    // Static because the input is given a pointer to it; repeated calls hand over the same router.
    static Router router;
    Input::SetPointerRouter(&router);
}

}  // namespace engine

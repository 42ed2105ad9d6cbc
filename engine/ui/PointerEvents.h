#pragma once
// Pointer events on interface elements. A component receives them by implementing the handler
// interfaces; an event goes to the first object, from the element hit upwards, that has a live
// handler of its kind, and to every such handler on that object.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};       // screen pixels
    Vector2 pressPosition{0, 0};  // where the pointer went down
    Vector2 delta{0, 0};          // movement since the last event of this pointer
    bool dragging = false;
    GameObject* hit = nullptr;           // the topmost raycast target under the pointer, if any
    GameObject* pointerPress = nullptr;  // the object that took the press, if any
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine

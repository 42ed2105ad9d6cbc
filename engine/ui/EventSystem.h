#pragma once
// Turns pointers (the fingers of the input) into pointer events on interface elements.
//
// Hit-testing: canvases from the top; within a canvas, graphics from the last drawn. The hit is the
// first graphic that is a raycast target, contains the point, lies inside every rect mask above it
// and under no canvas group that blocks no raycasts. A hit element takes the event even without a
// handler of its own (the event then bubbles up from it), so a blocking image stops the elements
// below it.
//
// Press and release: down goes to the hit's down handler; up goes to whatever took the press; a
// click follows when the release hits the same click handler that was pressed. Drag: once the
// pointer has moved the drag threshold (pixels) from where it went down, the drag handler found at
// the press gets begin-drag, then a drag with the movement for every later move, then end-drag on
// release; a drag taken by another object than the pressed one cancels the press (up, no click).
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    static GameObject* RaycastTopmost(const Vector2& screen);
    static bool IsPointerOverUI(const Vector2& screen) { return RaycastTopmost(screen) != nullptr; }

    static float DragThreshold() { return dragThreshold_; }
    static void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Pointer transitions, in the order they happened; the input feeds them.
    static void PointerDown(int pointerId, const Vector2& screen);
    static void PointerMove(int pointerId, const Vector2& screen);
    static void PointerUp(int pointerId, const Vector2& screen);
    // Forgets every pointer in progress.
    static void Reset();

    // Connects to the input's fingers (done when a canvas is first enabled).
    static void Attach();

private:
    static inline float dragThreshold_ = 10;
};

}  // namespace engine

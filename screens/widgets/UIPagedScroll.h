#pragma once
// A strip of full-size pages that the player drags or flicks from page to page and that snaps to
// the nearest one. `Content` holds one child per page, laid out by a horizontal (or vertical)
// layout group; `ViewPort` is one page big. Page p lies at content x = -p x (width + spacing), or
// y = p x (height + spacing) for a vertical strip.
//
// A drag follows the finger, resisting more and more as it nears one page size from where it
// began. Its end picks the page: a flick (under 0.4 s and faster than a page size per second)
// goes one page on or back; otherwise the nearest page by weighted distance (next wins past
// 37.5 %, previous past about 35.5 %). The drag is timed on real time, so a flick still counts
// while the game's clock is stopped. Between drags the frame step eases the content into the
// current page within snapInterval (scaled time) and holds it there. OnDragStopped is invoked at
// each drag end and each page change by code. A disabled strip ignores all of it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

class UIPagedScroll : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    enum class ScrollDirection : int { Vertical = 0, Horizontal = 1 };

    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::RectTransform> ViewPort;
    ScrollDirection direction = ScrollDirection::Horizontal;
    float snapInterval = 0.3f;  // seconds
    engine::UIEvent<> OnDragStopped;
    ENGINE_FIELDS(Content, ViewPort, direction, snapInterval, OnDragStopped)

    float snapTimer = 0;
    engine::Vector2 snapStart{0, 0};
    int currentPage = 0;
    double timeStart = 0;  // real time at which the drag began
    float moved = 0;       // canvas units the content moved during the drag
    bool scrolling = false;

    void ScrollToPage(int page, bool animate);
    float GetPageX(int page) const;
    float GetPageY(int page) const;
    int PageCount() const;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // The drag in canvas units along the strip's axis, for code and tests that drive it directly.
    void BeginDrag();
    void Drag(float d);
    void EndDrag();

    void Update() override;

    // Builds a "ViewPort" child holding a laid-out "Content" when neither exists.
    void AddRequiredElements();

private:
    bool Horizontal() const { return direction == ScrollDirection::Horizontal; }
    float PageSize() const;
    float Spacing() const;
    float PagePosition(int page) const { return Horizontal() ? GetPageX(page) : GetPageY(page); }
    float ContentAxis() const;
    void SetContentAxis(float value);
    float CanvasUnitsPerPixel() const;
};

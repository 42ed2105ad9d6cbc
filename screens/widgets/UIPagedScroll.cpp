/*
 * Turns drags and page requests into a current page and eases the content towards it. BeginDrag
 * sets scrolling, which silences Update while Drag moves the content directly. EndDrag picks
 * currentPage, stores where the content was left in snapStart and restarts snapTimer; Update then
 * interpolates from there to the page's position. ScrollToPage feeds the same three fields. The
 * pointer handlers only convert to canvas units, and the axis helpers let one page logic serve
 * both directions.
 */
#include "screens/widgets/UIPagedScroll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/Interp.h"

using namespace engine;

int UIPagedScroll::PageCount() const {
    const RectTransform* content = Content.Get();
    return content ? content->ChildCount() : 0;
}

float UIPagedScroll::PageSize() const {
    const RectTransform* view = ViewPort.Get();
    if (!view) return 0;
    return Horizontal() ? view->SizeDelta().x : view->SizeDelta().y;
}

float UIPagedScroll::Spacing() const {
    const RectTransform* content = Content.Get();
    if (!content) return 0;
    if (Horizontal()) {
        const auto* group = content->GetGameObject().GetComponent<HorizontalLayoutGroup>();
        return group ? group->spacing : 0;
    }
    const auto* group = content->GetGameObject().GetComponent<VerticalLayoutGroup>();
    return group ? group->spacing : 0;
}

float UIPagedScroll::GetPageX(int page) const {
    const RectTransform* view = ViewPort.Get();
    // The content moves against the page order: with a view 800 wide and spacing 20, page 2 needs
    // x = -2 x 820 = -1640.
    return view ? -float(page) * (view->SizeDelta().x + Spacing()) : 0;
}

float UIPagedScroll::GetPageY(int page) const {
    const RectTransform* view = ViewPort.Get();
    // Positive because y grows upwards: raising the content brings the pages below into view.
    return view ? float(page) * (view->SizeDelta().y + Spacing()) : 0;
}

float UIPagedScroll::ContentAxis() const {
    const RectTransform* content = Content.Get();
    if (!content) return 0;
    const Vector2 p = content->AnchoredPosition();
    return Horizontal() ? p.x : p.y;
}

void UIPagedScroll::SetContentAxis(float value) {
    RectTransform* content = Content.Get();
    if (!content) return;
    Vector2 p = content->AnchoredPosition();
    (Horizontal() ? p.x : p.y) = value;
    // Update comes here each frame, even at rest, so an unchanged position is not set again.
    if (p != content->AnchoredPosition()) content->SetAnchoredPosition(p);
}

float UIPagedScroll::CanvasUnitsPerPixel() const {
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    // At a scale factor of 2, a pointer move of 10 pixels is 5 canvas units. A scale of zero or
    // less falls back to 1 instead of dividing by it.
    return scale > 0 ? 1 / scale : 1;
}

void UIPagedScroll::OnBeginDrag(PointerEventData&) { BeginDrag(); }

void UIPagedScroll::OnDrag(PointerEventData& data) {
    Drag((Horizontal() ? data.delta.x : data.delta.y) * CanvasUnitsPerPixel());
}

void UIPagedScroll::OnEndDrag(PointerEventData&) { EndDrag(); }

void UIPagedScroll::BeginDrag() {
    if (!IsActiveAndEnabled()) return;
    scrolling = true;
    timeStart = Time::RealtimeSinceStartup();
    moved = 0;
    snapTimer = 0;
}

void UIPagedScroll::Drag(float d) {
    if (!IsActiveAndEnabled()) return;
    const float s = PageSize();
    // Without a page size the resistance below would divide by zero.
    if (s <= 0) return;
    // The resistance depends on the share of a page still left, with this step already counted: s
    // = 800, moved = 160 and d = 40 give (800 - 200) / 800 = 0.75, which SineIn turns into the
    // factor for d.
    const float f = Interp::SineIn(0, 1, (s - std::abs(d + moved)) / s);
    SetContentAxis(ContentAxis() + d * f);
    // Sums the damped movement, not the finger's, so EndDrag judges what the content really did.
    moved += d * f;
}

void UIPagedScroll::EndDrag() {
    if (!IsActiveAndEnabled()) return;
    scrolling = false;
    const int n = PageCount();
    const float s = PageSize();
    const double dt = Time::RealtimeSinceStartup() - timeStart;
    // A drag begun and ended at one instant is as fast as can be.
    const double speed = dt > 0 ? std::abs(moved) / dt : (moved != 0 ? std::numeric_limits<double>::infinity() : 0);
    int step = 0;  // -1 previous, +1 next
    // With pages of 800, a move of 250 in 0.3 s has a speed of 833 and counts as a flick; the same
    // move in 0.35 s has 714 and does not.
    if (dt < 0.4 && speed > s) {
        // Content moving right, or down in a vertical strip, uncovers the previous page.
        const bool towardsPrevious = Horizontal() ? moved > 0 : moved < 0;
        step = towardsPrevious ? -1 : 1;
    } else {
        const float q = ContentAxis();
        // The weights make a neighbour win before the halfway point. With pages 1000 apart, a drag
        // of 400 towards the next gives dNext = 0.6 x 600 = 360 against dCur = 400 and turns the
        // page; a drag of 350 gives 390 against 350 and stays.
        const float dPrev = 0.55f * std::abs(PagePosition(currentPage - 1) - q);
        const float dNext = 0.6f * std::abs(PagePosition(currentPage + 1) - q);
        const float dCur = std::abs(PagePosition(currentPage) - q);
        if (dPrev <= dNext && dPrev <= dCur) step = -1;
        else if (dNext <= dCur) step = 1;
    }
    // At either end of the strip the step is dropped, and the content eases back to the page it
    // came from.
    if (step < 0 && currentPage > 0) --currentPage;
    if (step > 0 && currentPage < n - 1) ++currentPage;
    if (const RectTransform* content = Content.Get()) snapStart = content->AnchoredPosition();
    snapTimer = 0;
    // Comes after currentPage is settled, so listeners read the new page; it is also invoked when
    // the page stayed the same.
    OnDragStopped.Invoke();
}

void UIPagedScroll::Update() {
    if (scrolling || !Content) return;
    snapTimer += Time::DeltaTime();
    const float from = Horizontal() ? snapStart.x : snapStart.y;
    // An interval of zero or less gives t = 1, the end of the easing. The timer keeps counting
    // after the snap, so t grows past 1 and holding the page relies on SineIn staying at its end
    // value.
    const float t = snapInterval > 0 ? snapTimer / snapInterval : 1;
    SetContentAxis(Interp::SineIn(from, PagePosition(currentPage), t));
}

void UIPagedScroll::ScrollToPage(int page, bool animate) {
    if (!IsActiveAndEnabled()) return;
    // An empty strip gives the range 0..0; an upper bound of -1 would break the precondition of
    // std::clamp.
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    // Asking for the current page ends here, without an event and without restarting a snap under
    // way.
    if (page == currentPage) return;
    if (animate) {
        // The snap starts from where the content is now, which may be halfway through an earlier
        // one.
        if (const RectTransform* content = Content.Get()) snapStart = content->AnchoredPosition();
        currentPage = page;
        moved = 0;
        snapTimer = 0;
    } else {
        currentPage = page;
        if (Horizontal()) {
            SetContentAxis(GetPageX(page));
            // The start moves along with the content; from an old start, the next Update could
            // pull the content back and ease it in again.
            snapStart.x = GetPageX(page);
        }
    }
    OnDragStopped.Invoke();
}

void UIPagedScroll::AddRequiredElements() {
    if (ViewPort || Content) {
        Log::Debug("[AddRequiredElements()] Not executing. Elements already exist.");
        return;
    }
    RectTransform* own = RectTransform::Of(&GetTransform());
    GameObject& view = GameObject::CreateWith<RectTransform>("ViewPort", &GetTransform());
    auto& viewRect = static_cast<RectTransform&>(view.GetTransform());
    if (own) viewRect.SetSizeDelta({own->Size().x * 0.9f, own->Size().y});
    view.AddComponent<Image>().color = {1, 0, 0, 1};
    GameObject& content = GameObject::CreateWith<RectTransform>("Content", &view.GetTransform());
    auto& contentRect = static_cast<RectTransform&>(content.GetTransform());
    // Anchor and pivot sit at the left middle, so x = 0 shows page 0 and further pages extend to
    // the right, as GetPageX expects.
    contentRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    contentRect.SetPivot({0, 0.5f});
    auto& group = content.AddComponent<HorizontalLayoutGroup>();
    // The pages keep their own sizes, and the fitter below sizes the content around them.
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = true;
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    content.AddComponent<Image>().color = {0, 1, 0, 1};
    ViewPort = &viewRect;
    Content = &contentRect;
}

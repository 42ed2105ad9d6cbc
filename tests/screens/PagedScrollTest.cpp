// The paged scroll (flicks, slow drags, the ends, code changing the page, a flick while the game
// clock is stopped), the information bubble's facing and clamping, the scene popover's placement
// and the page dots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "screens/WidgetFixture.h"
#include "screens/widgets/PageDots.h"
#include "screens/widgets/Popover.h"
#include "screens/widgets/PopoverBubble.h"
#include "screens/widgets/UIPagedScroll.h"

namespace {

using namespace engine;

// Five pages behind a 500-unit view port, no spacing: page p at content x = -500 p.
class PagedScrollTest : public testsupport::WidgetFixture {
protected:
    // The content hangs from the view port's left edge by its own left edge, so x = 0 shows page 0
    // and x = -2000 page 4. No layout group places the pages, as the tests read only the content's
    // x.
    void SetUp() override {
        WidgetFixture::SetUp();
        RectTransform& holder = Rect("Scroll", {500, 800});
        RectTransform& view = Rect("ViewPort", {500, 800}, &holder);
        RectTransform& content = Rect("Content", {2500, 800}, &view);
        content.SetAnchors({0, 0.5f}, {0, 0.5f});
        content.SetPivot({0, 0.5f});
        content.SetAnchoredPosition({0, 0});
        for (int i = 0; i < 5; ++i) Rect("Page", {500, 800}, &content);
        scroll = &holder.GetGameObject().AddComponent<UIPagedScroll>();
        scroll->ViewPort = &view;
        scroll->Content = &content;
        // Counts every OnDragStopped. It is raised by page changes made from code as well as by
        // the end of a drag, so tests compare it with a count taken beforehand.
        scroll->OnDragStopped.AddListener([this] { ++stops; });
        this->content = &content;
    }
    float X() const { return content->AnchoredPosition().x; }
    // Drags the content by `distance` units over `seconds`, in 10 ms frames; the last event lands
    // at the end of the time.
    void DragBy(float distance, double seconds) {
        scroll->BeginDrag();
        const double start = Now();
        // Rounded, not cut off, because 0.2 / 0.01 may come out just under 20 in floating point.
        // At least one frame runs, which also keeps the division below away from zero.
        const int frames = std::max(1, int(std::lround(seconds / kDt)));
        for (int f = 1; f <= frames; ++f) {
            Step();
            const float want = distance * float(f) / float(frames);
            // The strip resists, so a drag of 0.5 may move the content by less. Small drags are
            // therefore repeated until `moved` reaches this frame's share: for -150 over 20
            // frames, -75 at frame 10. The limit of 400 ends the loop when the content can go no
            // further.
            for (int i = 0; i < 400 && std::abs(scroll->moved) < std::abs(want); ++i) scroll->Drag(distance > 0 ? 0.5f : -0.5f);
        }
        // Confirms that the drag took the time the case asks for, since speed decides between a
        // flick and a slow drag. It holds with the time scale at 0 too, so Now() does not follow
        // the game clock.
        EXPECT_NEAR(Now() - start, seconds, kDt / 2);
        scroll->EndDrag();
    }
    void Settle() { PlayTo(Now() + 0.5); }

    UIPagedScroll* scroll = nullptr;
    RectTransform* content = nullptr;
    int stops = 0;
};

// A page is 500 wide, so 150 units are 30 % of the way and 185 are 37 %. Slow drags stay at 35 %
// and go on at 37 %, in both directions. Speed overrides distance: 150 units in 0.2 s (750 a
// second) turn the page, while 175 in 0.5 s (350 a second) do not.
TEST_F(PagedScrollTest, FlicksSlowDragsAndSnapsFromTheSecondPage) {
    struct Case { float moved; double seconds; int page; const char* why; };
    for (const Case c : {Case{-150, 0.2, 2, "750 units a second to the left: next"},
                         Case{150, 0.2, 0, "to the right: previous"},
                         Case{-150, 0.5, 1, "the same over 0.5 s is 30 % of the way: back"},
                         Case{-200, 0.5, 2, "40 %: on to the next"},
                         Case{-175, 0.5, 1, "35 %: back"},
                         Case{185, 0.5, 0, "37 % towards the previous: on to it"},
                         Case{170, 0.5, 1, "34 % towards the previous: back"}}) {
        scroll->ScrollToPage(1, false);
        Settle();
        ASSERT_FLOAT_EQ(X(), -500);
        // Taken after ScrollToPage, which raises OnDragStopped itself when it changes the page and
        // stays silent when the previous case ended on page 1 already.
        const int before = stops;
        DragBy(c.moved, c.seconds);
        EXPECT_EQ(scroll->currentPage, c.page) << c.why;
        EXPECT_EQ(stops, before + 1);
        Settle();
        EXPECT_NEAR(X(), -500.0f * float(c.page), 0.01f) << c.why;
    }
}

// A flick past either end finds no page to go to: currentPage keeps 0 or 4, and the strip returns
// to 0 or to -500 * 4 = -2000.
TEST_F(PagedScrollTest, TheEndsHoldTheirPage) {
    DragBy(150, 0.2);
    EXPECT_EQ(scroll->currentPage, 0);
    Settle();
    EXPECT_FLOAT_EQ(X(), 0) << "snapped back";
    scroll->ScrollToPage(4, false);
    DragBy(-150, 0.2);
    EXPECT_EQ(scroll->currentPage, 4);
    Settle();
    EXPECT_FLOAT_EQ(X(), -2000);
}

TEST_F(PagedScrollTest, AFlickCountsWhileTheGameClockIsStopped) {
    // With the scale at 0 no game time passes during the drag, so its speed has to be measured on
    // unscaled time. The scale goes back to 1 before Settle, which leaves the snap itself outside
    // this test.
    Time::SetTimeScale(0);
    DragBy(-150, 0.2);
    EXPECT_EQ(scroll->currentPage, 1);
    Time::SetTimeScale(1);
    Settle();
    EXPECT_FLOAT_EQ(X(), -500);
}

// The index is clamped first and compared with the current page afterwards: from page 4, a request
// for 7 becomes 4 and counts as no change. The event and currentPage follow the call at once, even
// when the content is still sliding, as the request for -3 shows.
TEST_F(PagedScrollTest, ScrollToPageClampsAndTheSamePageIsNoChange) {
    scroll->ScrollToPage(100, false);
    EXPECT_EQ(scroll->currentPage, 4);
    EXPECT_FLOAT_EQ(X(), -2000) << "placed at once";
    EXPECT_EQ(stops, 1);
    scroll->ScrollToPage(4, true);
    scroll->ScrollToPage(7, false);
    EXPECT_EQ(stops, 1) << "the current page: nothing happens";
    scroll->ScrollToPage(-3, true);
    EXPECT_EQ(scroll->currentPage, 0);
    EXPECT_EQ(stops, 2);
    PlayTo(Now() + 0.1);
    EXPECT_LT(X(), -100) << "animated: on its way";
    Settle();
    EXPECT_FLOAT_EQ(X(), 0);
    scroll->GetGameObject().SetActive(false);
    scroll->ScrollToPage(3, false);
    EXPECT_EQ(scroll->currentPage, 0) << "a disabled strip ignores page changes";
}

// 200 drags of 20 ask for 4000 units, eight pages. The content has to end between 400 and 500
// units along, close to the next page but never on it.
TEST_F(PagedScrollTest, TheDragResistsAndCannotPassOnePage) {
    scroll->BeginDrag();
    for (int i = 0; i < 200; ++i) scroll->Drag(-20);
    EXPECT_GT(X(), -500);
    EXPECT_LT(X(), -400);
    scroll->EndDrag();
}

// A 1000 x 1000 fit rectangle around the canvas centre; a 200 x 100 bubble with a 20-unit arrow.
class BubbleTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        fit = &Rect("Fit", {1000, 1000});
        anchor = &Rect("Anchor", {10, 10});
        bubbleRect = &Rect("Bubble", {200, 100});
        arrow = &Rect("Arrow", {20, 20}, bubbleRect);
        bubble = &bubbleRect->GetGameObject().AddComponent<PopoverBubble>();
        bubble->anchor = anchor;
        bubble->arrow = arrow;
        bubble->meRect = bubbleRect;
        bubble->fitRect = fit;
    }
    // The bubble and the fit rectangle are not parent and child, so the bubble's position is
    // converted to the fit rectangle's own space, where the centre is 0 and the edges are at 500
    // either way.
    Vector2 InFit(const RectTransform& r) const { return Vector2(fit->InverseTransformPoint(r.Position())); }
    RectTransform *fit = nullptr, *anchor = nullptr, *bubbleRect = nullptr, *arrow = nullptr;
    PopoverBubble* bubble = nullptr;
};

// The bubble's centre stands 60 from the anchor: half its height (50) plus 10. Sideways it stops
// 0.55 of its width short of the edge, 500 - 110 = 390. For the anchor at 480 the arrow would have
// to slide 90, but 0.3 of the width allows 60.
TEST_F(BubbleTest, FacesAwayFromTheNearEdgeAndStaysInsideTheFitRectangle) {
    struct Case { Vector2 anchor; bool faceBot; Vector2 bubble; float arrowY; float arrowX; float arrowTurn; };
    for (const Case c : {Case{{0, -300}, false, {0, -240}, -50, 0, 0},   // low: stands above, arrow at the bottom
                         Case{{0, 300}, true, {0, 240}, 50, 0, 180},     // high: hangs below, arrow at the top
                         Case{{480, 100}, true, {390, 40}, 50, 60, 180},  // at the side: pushed in, arrow slides 0.3 W
                         Case{{0, 0}, false, {0, 60}, -50, 0, 0},       // as much room either way: above
                         Case{{0, 495}, true, {0, 435}, 50, 0, 180}}) {  // at the top edge
        anchor->SetAnchoredPosition(c.anchor);
        bubble->RepositionForce();
        EXPECT_EQ(bubble->currentFaceBot, c.faceBot) << c.anchor.x << "," << c.anchor.y;
        const Vector2 at = InFit(*bubbleRect);
        EXPECT_NEAR(at.x, c.bubble.x, 0.01f) << c.anchor.x << "," << c.anchor.y;
        EXPECT_NEAR(at.y, c.bubble.y, 0.01f) << c.anchor.x << "," << c.anchor.y;
        EXPECT_NEAR(arrow->LocalPosition().y, c.arrowY, 0.01f);
        EXPECT_NEAR(arrow->LocalPosition().x, c.arrowX, 0.01f);
        // The sign is dropped because 180 and -180 degrees are the same turn.
        EXPECT_NEAR(std::abs(arrow->LocalEulerAngles().z), c.arrowTurn, 0.01f);
    }
}

TEST_F(BubbleTest, PlacesItselfOnlyWhenTheAnchorMovesOnceStarted) {
    anchor->SetAnchoredPosition({0, -300});
    EXPECT_NEAR(InFit(*bubbleRect).y, 0, 0.01f) << "nothing before its first frame";
    Step();
    EXPECT_NEAR(InFit(*bubbleRect).y, -240, 0.01f);
    // Moves the bubble off its place by hand. If it placed itself every frame, the next step would
    // put it back at -240; staying at 0 shows that only a move of the anchor counts.
    bubbleRect->SetAnchoredPosition({0, 0});
    Step();
    EXPECT_NEAR(InFit(*bubbleRect).y, 0, 0.01f) << "the anchor did not move";
    anchor->SetAnchoredPosition({0, 300});
    Step();
    EXPECT_NEAR(InFit(*bubbleRect).y, 240, 0.01f);
}

TEST_F(BubbleTest, ScenePopoverGoesUnderAPointInTheUpperHalfAndPopsIn) {
    RectTransform& area = *fit;
    RectTransform& popBubble = Rect("PopBubble", {300, 120}, &area);
    RectTransform& popArrow = Rect("PopArrow", {20, 20}, &popBubble);
    RectTransform& textView = Rect("TextView", {300, 120}, &popBubble);
    Text& text = Rect("Text", {300, 120}, &textView).GetGameObject().AddComponent<Text>();
    GameObject& host = Rect("Popover", {10, 10}).GetGameObject();
    // The host stays off while the references are filled in, because Popover hides its bubble when
    // it comes alive and needs to know it by then.
    host.SetActive(false);
    auto& popover = host.AddComponent<Popover>();
    popover.bubble = &popBubble;
    popover.arrow = &popArrow;
    popover.viewText = &textView;
    popover.textContent = &text;
    popover.meRect = &area;
    host.SetActive(true);
    EXPECT_EQ(Popover::Instance(), &popover);
    EXPECT_FALSE(popBubble.GetGameObject().ActiveSelf()) << "hidden when created";
    // The canvas is the screen here: screen pixels are canvas units from the bottom-left.
    const Vector2 centre = canvas->Size() / 2.0f;
    // The point is 480 right of and 300 above the centre. The bubble stops at 500 - 165 = 335, so
    // the arrow would need 145 to reach the point and gets 0.3 * 300 = 90. All of this is in place
    // before a frame runs; only the scale is animated, from 0 to 1.
    popover.ShowPopover(centre + Vector2(480, 300), "Build the room to earn cash");
    EXPECT_EQ(text.text, "Build the room to earn cash");
    EXPECT_TRUE(popBubble.GetGameObject().ActiveSelf());
    EXPECT_NEAR(popBubble.AnchoredPosition().x, 500 - 0.55f * 300, 0.01f) << "kept off the side";
    EXPECT_NEAR(popBubble.AnchoredPosition().y, 300 - 60 - 10, 0.01f) << "under the point";
    EXPECT_NEAR(popArrow.LocalPosition().y, 50, 0.01f);
    EXPECT_NEAR(popArrow.LocalPosition().x, 90, 0.01f) << "0.3 of the width off centre at most";
    EXPECT_FLOAT_EQ(popBubble.LocalScale().x, 0);
    PlayTo(Now() + 0.4);
    EXPECT_FLOAT_EQ(popBubble.LocalScale().x, 1);
    popover.ShowPopover(centre + Vector2(0, -300), "Low");
    EXPECT_NEAR(popBubble.AnchoredPosition().y, -300 + 60 + 10, 0.01f) << "over a point in the lower half";
    Destroy(&host);
    // Destroy takes effect at the end of the frame, so the instance is cleared only after this
    // step.
    Step();
    EXPECT_EQ(Popover::Instance(), nullptr);
}

TEST_F(BubbleTest, PageDotsGrowToThePageCountAndLightTheShownPage) {
    GameObject& row = Rect("Dots", {300, 30}).GetGameObject();
    auto& dots = row.AddComponent<PageDots>();
    {
        // The row has no child to copy yet, so InitPages can only log an error. The capture ends
        // with this block, and the same component must still work once a dot exists.
        LogCapture log;
        dots.InitPages(3);
        EXPECT_TRUE(log.Contains("Missing child object!", LogLevel::Error));
    }
    Rect("Dot", {20, 20}, &row.GetTransform()).GetGameObject().AddComponent<Image>();
    // The single dot serves as the pattern: two copies bring the row to three. Page indices start
    // at 0, so page 2 lights the last dot.
    dots.InitPages(3);
    ASSERT_EQ(row.GetTransform().ChildCount(), 3);
    dots.TogglePage(2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(row.GetTransform().GetChild(i)->GetGameObject().GetComponent<Image>()->color, i == 2 ? dots.active : dots.inactive);
}

}  // namespace

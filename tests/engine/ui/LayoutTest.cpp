/*
 * Builds small canvases of rects, lets layout groups, the size fitter and text work on them, and
 * compares the resulting boxes, sizes and line counts with figures worked out by hand or taken
 * from the font. Two tests get their rects from Container, which fills the fixture's pointers; the
 * others build their own. Boxes are read through BoxIn as distances from the parent's top-left
 * corner. A change takes effect in the Step that follows it, except where a forced rebuild or a
 * direct text query is under test.
 */
#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// A child's box as a designer reads it: left and top from the parent's top-left corner, width, height.
struct Box {
    float left, top, width, height;
};

// Each rect is measured from its own pivot and LocalPosition joins the two pivots; y points up, so
// top is the parent's upper edge minus the child's. A 60x40 child centred in a 400x600 parent
// gives left 0 - 30 + 200 = 170 and top 300 - 20 = 280. Scale and rotation are left out.
Box BoxIn(const RectTransform& child, const RectTransform& parent) {
    const Rect& r = child.GetRect();
    const Rect& p = parent.GetRect();
    const Vector2 at(child.LocalPosition());
    return {at.x + r.x - p.x, (p.y + p.height) - (at.y + r.y + r.height), r.width, r.height};
}

// The tolerance is there for shared-out sizes that are fractions, such as 86.667.
void ExpectBox(const Box& actual, const Box& expected, const std::string& what) {
    EXPECT_NEAR(actual.left, expected.left, 0.01f) << what << " left";
    EXPECT_NEAR(actual.top, expected.top, 0.01f) << what << " top";
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what << " width";
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what << " height";
}

// Each Container call builds a new canvas and overwrites the pointers, so they refer to the latest
// container only and go stale once it is destroyed.
class LayoutTest : public UiTest {
protected:
    // A 400x600 container with children A, B, C preferring 100x50, 150x80 and 200x30 (set sizes 60x40).
    template <class Group> Group& Container(bool bInactive) {
        Canvas& canvas = MakeCanvas();
        container = &MakeRect("Container", canvas.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 600});
        Group& group = container->GetGameObject().AddComponent<Group>();
        const Vector2 preferred[] = {{100, 50}, {150, 80}, {200, 30}};
        for (int i = 0; i < 3; ++i) {
            children[i] = &MakeRect(std::string(1, char('A' + i)), *container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 40});
            // Preferred sizes differ from the set 60x40, so a box shows whether the group
            // controlled the child's size or kept it.
            auto& e = children[i]->GetGameObject().AddComponent<LayoutElement>();
            e.preferredWidth = preferred[i].x;
            e.preferredHeight = preferred[i].y;
        }
        // B stays in the hierarchy, so the group itself has to leave it out.
        if (bInactive) children[1]->GetGameObject().SetActive(false);
        return group;
    }

    RectTransform* container = nullptr;
    RectTransform* children[3] = {};
};

// Expanded: heights of 160 plus 20 of spacing leave 420 of 600, so each child gains 140 and A
// becomes 190. Centred: padding leaves 560, so the 180 of content starts at 30 + (560 - 180) / 2 =
// 220. Too narrow: 390 remains after spacing for a preferred 450, so A gets 100 * 390 / 450 =
// 86.667. Sizes kept: two children and one gap use 90, the other 510 is halved, and C starts at 40
// + 255 + 10 = 305.
TEST_F(LayoutTest, HorizontalAndVerticalGroupsPlaceTheirChildren) {
    struct Case {
        const char* name;
        bool vertical;
        float spacing;
        // Left, right, top, bottom: {20, 20, 30, 10} leaves 360x560 of the container.
        RectOffset padding;
        TextAnchor alignment;
        bool control, expand, bInactive;
        Box a, b, c;  // expected; b is not checked when it is inactive
    } cases[] = {
        {"vertical, controlled and expanded: the surplus is shared", true, 10, {}, TextAnchor::UpperLeft, true, true, false,
         {0, 0, 400, 190}, {0, 200, 400, 220}, {0, 430, 400, 170}},
        {"vertical, padded, centred, preferred sizes", true, 10, {20, 20, 30, 10}, TextAnchor::MiddleCenter, true, false, false,
         {150, 220, 100, 50}, {125, 280, 150, 80}, {100, 370, 200, 30}},
        {"horizontal, too narrow: preferred sizes shrink towards the minimum", false, 5, {}, TextAnchor::LowerRight, true, false,
         false, {0, 550, 86.667f, 50}, {91.667f, 520, 130, 80}, {226.667f, 570, 173.333f, 30}},
        {"vertical, sizes kept, expanded cells, an inactive child skipped", true, 10, {}, TextAnchor::UpperCenter, false, true,
         true, {170, 0, 60, 40}, {}, {170, 305, 60, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HorizontalOrVerticalLayoutGroup* group;
        if (c.vertical) group = &Container<VerticalLayoutGroup>(c.bInactive);
        else group = &Container<HorizontalLayoutGroup>(c.bInactive);
        group->spacing = c.spacing;
        group->padding = c.padding;
        group->childAlignment = c.alignment;
        group->childControlWidth = group->childControlHeight = c.control;
        group->childForceExpandWidth = group->childForceExpandHeight = c.expand;
        group->SetDirty();
        Step();  // layouts rebuild at the end of the frame
        ExpectBox(BoxIn(*children[0], *container), c.a, "A");
        if (!c.bInactive) ExpectBox(BoxIn(*children[1], *container), c.b, "B");
        ExpectBox(BoxIn(*children[2], *container), c.c, "C");
        // Destroying the root takes the canvas and its rects along, so the next case starts from a
        // fresh tree.
        Destroy(&container->Root().GetGameObject());
        Step();
    }
}

// A cell's left is 10 + column * 110 and its top 20 + row * 55, so index 4, in row 1 and column 1,
// lands at 120 and 75.
TEST_F(LayoutTest, GridFillsRowsAndAFitterTakesItsHeight) {
    Canvas& canvas = MakeCanvas();
    RectTransform& grid = MakeRect("Grid", canvas.GetTransform(), {0, 1}, {0, 1}, {0, 0}, {400, 10}, {0, 1});
    auto& g = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    g.padding = {10, 0, 20, 0};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    grid.GetGameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = &MakeRect("Cell", grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    Step();
    ExpectBox(BoxIn(*cells[0], grid), {10, 20, 100, 50}, "first");
    ExpectBox(BoxIn(*cells[2], grid), {230, 20, 100, 50}, "end of the first row");
    ExpectBox(BoxIn(*cells[4], grid), {120, 75, 100, 50}, "second row");
    EXPECT_NEAR(grid.Size().y, 20 + 2 * 50 + 5, 0.01f);

    // One more cell makes a third row; the fitter follows in the same frame.
    MakeRect("Cell", grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    // Six cells still fill two rows of three; this seventh one opens the third, for a height of 20
    // + 150 + 10 = 180.
    MakeRect("Cell", grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    Step();
    EXPECT_NEAR(grid.Size().y, 20 + 3 * 50 + 2 * 5, 0.01f);
}

TEST_F(LayoutTest, AContentSizeFitterWrapsAText) {
    Canvas& canvas = MakeCanvas();
    RectTransform& label = MakeRect("Label", canvas.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Text& text = label.GetGameObject().AddComponent<Text>();
    text.fontSize = 40;
    text.SetText("Hello world");
    auto& fitter = label.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    Font& font = *Font::Builtin();
    const float oneLine = font.LineHeight(40);
    EXPECT_NEAR(label.Size().x, font.Width("Hello world", 40), 0.01f);
    EXPECT_GT(label.Size().x, 150);  // measured with the real font, not guessed
    EXPECT_LT(label.Size().x, 300);
    EXPECT_NEAR(label.Size().y, oneLine, 0.01f);

    // A second line makes it taller; the width follows the longest line.
    text.SetText("Hi\nwide world");
    Step();
    EXPECT_NEAR(label.Size().x, font.Width("wide world", 40), 0.01f);
    EXPECT_NEAR(label.Size().y, oneLine + font.LineSkip(40), 0.01f);

    // Fitting the height only, a fixed width wraps the text onto more lines.
    fitter.horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    // The anchors coincide, so the size delta is the size itself; the fitter no longer sets the
    // width, and 120 stands.
    label.SetSizeDelta({120, label.SizeDelta().y});
    text.SetText("one two three four five six");
    Step();
    const std::size_t lines = text.Lines().lines.size();
    EXPECT_GE(lines, 3u);
    EXPECT_NEAR(label.Size().y, oneLine + float(lines - 1) * font.LineSkip(40), 0.01f);
    for (const std::string& line : text.Lines().lines) EXPECT_LE(font.Width(line, 40), 120) << line;
}

// Best fit picks the largest size from 10 to 60 at which the wrapped text fits the box. No Step
// runs here, so each query has to reflect the text, box and settings as they are when it is
// called.
TEST_F(LayoutTest, BestFitShrinksALongTextButNeverBelowItsMinimum) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = MakeRect("Box", canvas.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    Text& text = box.GetGameObject().AddComponent<Text>();
    text.SetText("The quick brown fox jumps over the lazy dog, and then it does it all over again twice.");
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 10;
    text.resizeTextMaxSize = 60;
    text.fontSize = 60;

    const int size = text.ResolvedFontSize();
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 60);
    const Text::Layout& fitted = text.Lines();
    EXPECT_LE(fitted.height, 100.5f);
    EXPECT_LE(fitted.width, 300.5f);
    // The next size up would not fit: this is the largest.
    EXPECT_GT(text.Measure(size + 1, 300).height, 100);

    EXPECT_EQ(text.VisibleLineCount(), int(fitted.lines.size()));

    // Without best fit, a truncated text shows only the lines that fit.
    text.resizeTextForBestFit = false;
    text.fontSize = 40;
    // Lines still holds the wrapped lines that do not fit; truncation shows in VisibleLineCount.
    EXPECT_GT(text.Lines().lines.size(), 2u);
    EXPECT_EQ(text.VisibleLineCount(), 2);  // 100 high: one line of 40 and one more line skip fit
    text.verticalOverflow = Text::VerticalOverflow::Overflow;
    EXPECT_EQ(text.VisibleLineCount(), int(text.Lines().lines.size()));
    text.resizeTextForBestFit = true;

    // A short text in the same box takes the maximum; a tiny box leaves the minimum, not less.
    text.SetText("OK");
    // fontSize is still 40 here, so the 60 comes from resizeTextMaxSize.
    EXPECT_EQ(text.ResolvedFontSize(), 60);
    text.SetText("The quick brown fox jumps over the lazy dog, and then it does it all over again twice.");
    box.SetSizeDelta({30, 10});
    EXPECT_EQ(text.ResolvedFontSize(), 10);
}

TEST_F(LayoutTest, AMissingFontFallsBackToTheBuiltInOneWithOneWarning) {
    Canvas& canvas = MakeCanvas();
    RectTransform& label = MakeRect("Label", canvas.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 100});
    Text& text = label.GetGameObject().AddComponent<Text>();
    text.font = "Fonts/NoSuchFont";
    text.text = "Fallback";
    // Capturing starts before the first measurement so that its warning is counted; the second
    // measurement meets the same missing font and must not add another.
    LogCapture log;
    EXPECT_NEAR(text.PreferredWidth(), Font::Builtin()->Width("Fallback", 14), 0.01f);
    text.SetText("Fallback again");
    EXPECT_NEAR(text.PreferredWidth(), Font::Builtin()->Width("Fallback again", 14), 0.01f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
    EXPECT_TRUE(log.Contains("Fonts/NoSuchFont", LogLevel::Warning));
}

// Without spacing or expansion, a child's top is the sum of the preferred heights of the active
// children before it. The test never calls SetDirty, so the layout has to notice each change by
// itself.
TEST_F(LayoutTest, ChildrenComingAndGoingReachTheLayout) {
    auto& group = Container<VerticalLayoutGroup>(false);
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    Step();
    // Reads the fixture's pointers on each call, so it must not be asked about A once A is
    // destroyed.
    auto top = [&](int i) { return BoxIn(*children[i], *container).top; };
    EXPECT_EQ(top(2), 130);  // after 50 and 80
    children[1]->GetGameObject().SetActive(false);
    Step();
    EXPECT_EQ(top(2), 50);
    children[1]->GetGameObject().SetActive(true);
    Step();
    EXPECT_EQ(top(2), 130);
    Destroy(&children[0]->GetGameObject());
    Step();
    // A lives until the end of the frame that destroys it; this second step gives the layout a
    // whole frame without it.
    Step();
    EXPECT_EQ(top(1), 0);
    EXPECT_EQ(top(2), 80);
    children[1]->SetParent(&container->Root());  // out of the group
    Step();
    EXPECT_EQ(top(2), 0);
    RectTransform& late = MakeRect("D", *container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 40});
    // D follows C, whose 30 sets D's top; its own set height of 40 gives way to the preferred 25.
    late.GetGameObject().AddComponent<LayoutElement>().preferredHeight = 25;
    Step();
    EXPECT_EQ(BoxIn(late, *container).top, 30);
    EXPECT_EQ(BoxIn(late, *container).height, 25);
}

// No Step runs before the first checks, so those boxes come from the forced rebuild alone. The
// children have no LayoutElement, and the row's 300 is split into 150 each at the full height of
// 100.
TEST_F(LayoutTest, AnImmediateRebuildLaysOutOneRectNow) {
    Canvas& canvas = MakeCanvas();
    RectTransform& row = MakeRect("Row", canvas.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 0;
    RectTransform& a = MakeRect("A", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    RectTransform& b = MakeRect("B", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    ExpectBox(BoxIn(a, row), {0, 0, 150, 100}, "A");
    ExpectBox(BoxIn(b, row), {150, 0, 150, 100}, "B");
    // Reordering the children is a layout change too.
    b.SetAsFirstSibling();
    Step();
    ExpectBox(BoxIn(b, row), {0, 0, 150, 100}, "B first");
}

}  // namespace
}  // namespace engine::testing

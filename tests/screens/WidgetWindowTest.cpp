// The screen parts as a player sees them, in a real window on a private X server: the currency
// header counting up, a paged strip of cards with its dots, a popover, a mission bar and two
// buttons, one held down. Two screenshots (mid-count, settled) are written to the temporary
// folder (SLOWMO_SHOT_DIR when set) and their pixels checked. Skipped where Xvfb is not installed.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "foundation/Var.h"
#include "screens/header/UICurrencyHeader.h"
#include "screens/widgets/ButtonScale.h"
#include "screens/widgets/PageDots.h"
#include "screens/widgets/Popover.h"
#include "screens/widgets/UIFillMask.h"
#include "screens/widgets/UIPagedScroll.h"
#include "screens/widgets/UIStyle.h"
#include "screens/widgets/UIStyled.h"
#include "screens/widgets/WidgetComponents.h"
#include "support/WindowTest.h"

namespace {

using namespace engine;

// Builds one screen out of the real parts, plays it in a 540 x 960 window and checks both
// component state and pixels of the screenshots. Build assembles the objects through Element and
// Label, which place a rect and dress it in a style role, and returns a Showcase of pointers to
// the parts the test drives. The test then starts all the animations together, takes a shot while
// they run and another once they have settled, and finally shows all five counters. Dress sets the
// role and applies it at once, so the Image or Text it is meant for must already be on the object.
void Dress(GameObject& o, const char* role) {
    auto& styled = o.AddComponent<UIStyled>();
    styled.role = role;
    styled.Apply();
}

// An element under `parent`, anchored at `anchor` (its pivot there too), dressed in `role`.
RectTransform& Element(const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                       const char* role = nullptr) {
    GameObject& o = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& rt = static_cast<RectTransform&>(o.GetTransform());
    // With pivot and anchor at the same point, the position is the offset from that edge or corner
    // of the parent: anchor {0.5, 1} and y -200 puts the element's top edge 200 units below the
    // parent's top.
    rt.SetPivot(anchor);
    rt.SetPlacement(anchor, anchor, position, size);
    // Without a role the element is a bare rect with no image, used for boxes that only hold or
    // place others.
    if (role) {
        o.AddComponent<Image>();
        Dress(o, role);
    }
    return rt;
}

// The text fills its parent, so callers make a box with Element to set where it goes and how big
// it is.
Text& Label(const char* name, Transform& parent, const char* text, const char* role, TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject& o = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& rt = static_cast<RectTransform&>(o.GetTransform());
    rt.SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.alignment = align;
    // Lets the pointer through to what lies under the text; otherwise the PLAY label would be in
    // the way of its own button.
    t.raycastTarget = false;
    t.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    Dress(o, role);
    return t;
}

// Plain pointers to objects that live in the engine's scene, usable only while that engine exists.
// The header stays null when its prefab cannot be built, which the test checks first.
struct Showcase {
    RectTransform* canvas = nullptr;
    UICurrencyHeader* header = nullptr;
    UIPagedScroll* strip = nullptr;
    RectTransform* bar = nullptr;
    RectTransform* barFrame = nullptr;
    RectTransform* play = nullptr;
    RectTransform* shop = nullptr;
    Popover* popover = nullptr;
};

Showcase Build() {
    Showcase s;
    GameObject& eye = GameObject::Create("UICamera");
    eye.AddComponent<Camera>().backgroundColor = UIStyle::Get().Color("backdrop");
    GameObject& root = GameObject::CreateWith<RectTransform>("Canvas");
    // The canvas is placed before any child is made, so the parts below are laid out in a root
    // that already has its size.
    root.AddComponent<Canvas>().UpdatePlacement();
    s.canvas = static_cast<RectTransform*>(&root.GetTransform());
    Transform& c = *s.canvas;
    RectTransform& back = Element("Backdrop", c, {0.5f, 0.5f}, {0, 0}, {0, 0}, "backdrop");
    back.SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});

    // The header, as the game's prefab, counting up to what is stored.
    Var::SetMoney(0);
    Var::SetGems(0);
    // Money and gems were set to 0 just before, so the header starts from 0 and the later amounts
    // have something to count up from.
    GameObject* header = Instantiate(Resources::Load<Template>("Prefabs/UI/CurrencyHeader"), &c);
    s.header = header ? header->GetComponent<UICurrencyHeader>() : nullptr;

    Label("Title", Element("TitleBox", c, {0.5f, 1}, {0, -200}, {1000, 120}), "ARMORY", "title");

    // A strip of three cards behind a view port, with page dots.
    RectTransform& holder = Element("Strip", c, {0.5f, 1}, {0, -360}, {820, 760});
    RectTransform& view = Element("ViewPort", holder, {0.5f, 0.5f}, {0, 0}, {820, 760});
    // Three pages of 820 make the width of 2460; the pivot on the left edge lines the first page
    // up with the view port.
    RectTransform& content = Element("Content", view, {0, 0.5f}, {0, 0}, {2460, 760});
    auto& row = content.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // The group only places the pages in a row; their sizes stay as given, since a page must be
    // exactly as wide as the view port.
    row.childControlWidth = row.childControlHeight = row.childForceExpandWidth = row.childForceExpandHeight = false;
    const char* icons[] = {"iconMoney", "iconGems", "iconHammers"};
    const char* names[] = {"CASH CRATE", "GEM VAULT", "TOOL KIT"};
    for (int i = 0; i < 3; ++i) {
        RectTransform& page = Element("Page", content, {0.5f, 0.5f}, {0, 0}, {820, 760});
        RectTransform& card = Element("Card", page, {0.5f, 0.5f}, {0, 0}, {740, 700}, "card");
        Element("Icon", card, {0.5f, 0.5f}, {0, 70}, {320, 320}, icons[i]);
        Label("Name", Element("NameBox", card, {0.5f, 0}, {0, 150}, {700, 100}), names[i], "label");
        Label("Caption", Element("CaptionBox", card, {0.5f, 0}, {0, 70}, {700, 60}), "Swipe to see more", "caption");
    }
    s.strip = &holder.GetGameObject().AddComponent<UIPagedScroll>();
    s.strip->ViewPort = &view;
    s.strip->Content = &content;
    RectTransform& dotsRow = Element("Dots", c, {0.5f, 1}, {0, -1150}, {160, 40});
    auto& dotsLayout = dotsRow.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // Three dots of 36 with two gaps of 20 take 148 units, which fits the row's 160.
    dotsLayout.spacing = 20;
    dotsLayout.childControlWidth = dotsLayout.childControlHeight = false;
    dotsLayout.childForceExpandWidth = dotsLayout.childForceExpandHeight = false;
    dotsLayout.childAlignment = TextAnchor::MiddleCenter;
    Element("Dot", dotsRow, {0.5f, 0.5f}, {0, 0}, {36, 36}, "dot");
    auto& dots = dotsRow.GetGameObject().AddComponent<PageDots>();
    // Both colours are set before InitPages, so the dots it sets up can take them.
    dots.active = UIStyle::Get().Color("dotActive");
    dots.inactive = UIStyle::Get().Color("dotInactive");
    dots.InitPages(3);
    PageDots* dotsPtr = &dots;
    UIPagedScroll* strip = s.strip;
    // Captures copies of the two pointers, because the listener runs long after this function's
    // locals are gone.
    s.strip->OnDragStopped.AddListener([dotsPtr, strip] { dotsPtr->TogglePage(strip->currentPage); });

    // The mission bar at two thirds.
    RectTransform& missions = Element("Missions", c, {0.5f, 0}, {0, 560}, {860, 150}, "panel");
    Label("MissionText", Element("MissionBox", missions, {0, 1}, {40, -12}, {600, 70}), "MISSIONS 2/3", "label",
          TextAnchor::MiddleLeft);
    s.barFrame = &Element("BarFrame", missions, {0, 0}, {40, 24}, {780, 48}, "barFrame");
    // The fill is as large as its frame and never resized; UIFillMask decides how much of it
    // shows.
    s.bar = &Element("BarFill", *s.barFrame, {0, 0.5f}, {0, 0}, {780, 48}, "barFill");
    s.bar->GetGameObject().AddComponent<UIFillMask>();

    // Two buttons; PLAY is held down by a real pointer in the test.
    auto button = [&](const char* name, const char* text, const char* role, float x) -> RectTransform& {
        RectTransform& b = Element(name, c, {0.5f, 0}, {x, 180}, {400, 170}, role);
        b.GetGameObject().AddComponent<Button>();
        b.GetGameObject().AddComponent<ButtonScale>();
        Label("Text", b, text, "title");
        return b;
    };
    // Centres at -220 and 220 with a width of 400 leave 40 units between the two buttons.
    s.play = &button("Play", "PLAY", "button", -220);
    s.shop = &button("Shop", "SHOP", "buttonSecondary", 220);

    // The scene popover, over everything.
    RectTransform& area = Element("PopoverArea", c, {0.5f, 0.5f}, {0, 0}, {0, 0});
    area.SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform& bubble = Element("Bubble", area, {0.5f, 0.5f}, {0, 0}, {560, 150}, "bubble");
    RectTransform& arrow = Element("Arrow", bubble, {0.5f, 0.5f}, {0, 0}, {48, 28}, "arrow");
    RectTransform& textView = Element("TextView", bubble, {0.5f, 0.5f}, {0, 0}, {520, 120});
    // Stretched over the bubble and 40 by 20 smaller, so the text keeps a margin of 20 units at
    // the sides and 10 above and below.
    textView.SetPlacement({0, 0}, {1, 1}, {0, 0}, {-40, -20});
    Text& text = Label("Tip", textView, "", "bubbleText");
    // Label sets its texts to overflow on one line; the tip has to wrap inside the bubble instead.
    text.horizontalOverflow = Text::HorizontalOverflow::Wrap;
    GameObject& host = GameObject::CreateWith<RectTransform>("Popover", &c);
    // Kept inactive while the fields are filled in, so the Popover first becomes active with all
    // its references set.
    host.SetActive(false);
    s.popover = &host.AddComponent<Popover>();
    s.popover->bubble = &bubble;
    s.popover->arrow = &arrow;
    s.popover->viewText = &textView;
    s.popover->textContent = &text;
    s.popover->meRect = &area;
    host.SetActive(true);
    return s;
}

// Compares red, green and blue and leaves alpha out. The default tolerance is about 20 steps of
// 255 per channel; callers widen it where edges and shading blend the colour.
bool Near(const Color& got, const Color& want, float tolerance = 0.08f) {
    return std::abs(got.r - want.r) < tolerance && std::abs(got.g - want.g) < tolerance && std::abs(got.b - want.b) < tolerance;
}

class WidgetWindowTest : public testsupport::WindowTest<> {
protected:
    WidgetWindowTest() : WindowTest(540, 960, "widgets") {}
    static void SetUpTestSuite() {
        RegisterUIComponents();
        RegisterWidgetComponents();
    }
    void TearDown() override {
        WindowTest::TearDown();
        ResetWidgetStatics();
    }
};

TEST_F(WidgetWindowTest, TheScreenPartsDrawAsAFinishedScreen) {
    LogCapture log;
    // Local to the test, so the engine and its scene are gone before TearDown closes the window
    // and resets the widget statics.
    Engine engine{Engine::Settings{SLOWMO_ASSET_DIR}};
    Showcase s = Build();
    ASSERT_TRUE(s.header) << log.Text();
    // Gives the layout groups and the canvas two frames to settle, because positions are read from
    // the rects below.
    Frames(engine, 2);
    Var::SetMoney(12500);
    Var::SetGems(340);
    // True asks for the animated count; the last part of the test passes false to set the numbers
    // directly.
    s.header->money->UpdateMoney(true);
    s.header->gems->UpdateGems(true);
    s.strip->ScrollToPage(1, true);
    s.bar->GetGameObject().GetComponent<UIFillMask>()->SetFillAmount(0.666f, true);
    // Hold PLAY down through the pointer path, as a finger would.
    const Vector2 playOnScreen = RectTransform::WorldToScreenPoint(nullptr, s.play->Position());
    // Goes through the event system, so the button is found by its place on the screen. No
    // PointerUp follows until after the settled shot, so PLAY stays held through both.
    EventSystem::PointerDown(0, playOnScreen);
    const auto shopCorners = s.shop->WorldCorners();  // the top edge's middle
    const Vector2 tipAt = RectTransform::WorldToScreenPoint(nullptr, (shopCorners[1] + shopCorners[2]) * 0.5f);
    s.popover->ShowPopover(tipAt, "New guns in the shop!");
    Frames(engine, 9);  // 0.15 s: counting, the strip snapping, the bar filling, the bubble popping in
    auto mid = Shot("counting");
    ASSERT_TRUE(mid);
    // The label has to be strictly between the two amounts, which proves that it counts and does
    // not jump.
    const int midMoney = std::stoi(s.header->money->Label()->text);
    EXPECT_GT(midMoney, 0);
    EXPECT_LT(midMoney, 12500);
    // 9 + 111 = 120 frames, 2 s from the start of the animations.
    Frames(engine, 111);  // 2 s: settled
    auto settled = Shot("settled");
    ASSERT_TRUE(settled);
    EXPECT_EQ(s.header->money->Label()->text, "12500");
    EXPECT_EQ(s.strip->currentPage, 1);
    EXPECT_FLOAT_EQ(s.play->LocalScale().x, 0.9f) << "held down";

    // Pixels, from the bottom-left of the 540 x 960 window (half the canvas units).
    const Color fill = UIStyle::Get().Color("barFill");
    // The middle of the bar: the panel starts at 560, the frame 24 above that, and half its height
    // is 24, so 608 canvas units or pixel row 304.
    const int barY = int((560 + 24 + 24) / 2.0f);
    int filled = 0;
    for (int x = 0; x < 540; ++x) filled += Near(settled->GetPixel(x, barY), fill, 0.2f);
    // 780 units are 390 pixels, of which 0.666 is about 260; 230 to 289 matching pixels pass,
    // which leaves room for the rounded ends and the frame.
    EXPECT_NEAR(filled, 0.666f * 390, 30) << "two thirds of the bar's 780 units";
    // Pixel row 5 is 10 canvas units up, well below the buttons, which start at 180, so nothing
    // but the backdrop is drawn there.
    EXPECT_TRUE(Near(settled->GetPixel(270, 5), UIStyle::Get().Color("backdrop"))) << "the backdrop";
    int gold = 0;  // the money icon in the header
    const Color coin = UIStyle::Get().Color("money");
    // Searches the top left 200 x 80 pixels, so the icon may move a little in the header without
    // breaking the check.
    for (int y = 880; y < 960; ++y)
        for (int x = 0; x < 200; ++x) gold += Near(settled->GetPixel(x, y), coin, 0.15f);
    EXPECT_GT(gold, 200);
    EventSystem::PointerUp(0, playOnScreen);
    Frames(engine, 2);
    EXPECT_FLOAT_EQ(s.play->LocalScale().x, 1) << "released";

    // All five counters at once (the base screen's view), closed up in the header's row.
    Var::SetKeys(3);
    Var::SetHammers(12);
    Var::SetPuzzles(5);
    s.header->keys->UpdateKeys(false);
    s.header->hammers->UpdateHamemrs(false);
    s.header->puzzles->UpdatePuzzles(false);
    using View = UICurrencyHeader::CurrencyView;
    s.header->ShowCurrencyViews({View::Money, View::Gems, View::Keys, View::Hammers, View::Puzzles});
    Frames(engine, 2);
    auto five = Shot("five-counters");
    ASSERT_TRUE(five);
    // Puzzles comes last in the list given to ShowCurrencyViews, so its right edge is the end of
    // the row; corner 2 is the top right one.
    const auto& last = static_cast<const RectTransform&>(s.header->puzzles->GetTransform());
    EXPECT_LE(last.WorldCorners()[2].x, s.canvas->WorldCorners()[2].x) << "the row fits the screen";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text();
}

}  // namespace

// The currency header and the other header views: counts that follow the shown number rather than
// the stored one, a second hammers count snapping the first, the keys held open, the boss bar's
// share and fade (and before any health), the visible counters closing up, and the banner's run.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/Var.h"
#include "screens/WidgetFixture.h"
#include "screens/header/UIBossHealth.h"
#include "screens/header/UICurrencyHeader.h"
#include "screens/header/UINewWorld.h"

namespace {

using namespace engine;

// The header as the game scene holds it: a row of five counters, each with its number.
const char* kHeader = R"({"name": "Money", "transform": {"type": "RectTransform", "sizeDelta": [1000, 120]},
  "components": [{"type": "UICurrencyHeader", "headerType": 0, "money": "Money", "gems": "Gems", "keys": "Keys",
                  "hammers": "Hammers", "puzzles": "Puzzles"},
                 {"type": "HorizontalLayoutGroup", "childControlWidth": false, "childForceExpandWidth": false, "spacing": 10}],
  "children": [
    {"name": "Money", "transform": {"type": "RectTransform", "sizeDelta": [180, 100]}, "components": [{"type": "UIMoney", "money": "Money/N"}],
     "children": [{"name": "N", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]},
    {"name": "Gems", "transform": {"type": "RectTransform", "sizeDelta": [180, 100]}, "components": [{"type": "UIGems", "gems": "Gems/N"}],
     "children": [{"name": "N", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]},
    {"name": "Keys", "transform": {"type": "RectTransform", "sizeDelta": [180, 100]}, "components": [{"type": "UIKeys", "keys": "Keys/N"}],
     "children": [{"name": "N", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]},
    {"name": "Hammers", "transform": {"type": "RectTransform", "sizeDelta": [180, 100]}, "components": [{"type": "UIHammers", "hammers": "Hammers/N"}],
     "children": [{"name": "N", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]},
    {"name": "Puzzles", "transform": {"type": "RectTransform", "sizeDelta": [180, 100]}, "components": [{"type": "UIPuzzles", "puzzles": "Puzzles/N"}],
     "children": [{"name": "N", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]}
  ]})";

// Each test starts from 100 money, 7 gems, 2 keys and no hammers. These amounts live in Var,
// outside the header, so a test can change the stored one and watch when the shown one follows.
class HeaderTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The amounts go in before the header is built, because the counters are expected to come
        // up showing them: the first check of the money test reads 100 without any update call.
        Var::SetMoney(100);
        Var::SetGems(7);
        Var::SetKeys(2);
        Var::SetHammers(0);
        header = Build(kHeader).GetComponent<UICurrencyHeader>();
        Step();
    }
    // Reads the label's text and not _count: while a count runs, _count already holds the target
    // and the label still shows a number on the way there.
    std::string Shown(const UICurrencyCounter* counter) const { return counter->Label()->text; }
    UICurrencyHeader* header = nullptr;
};

// Follows two counts of 1.5 s each. The first takes the label from 100 to 130 by the amount given,
// the second from 130 to the stored 200. Each is sampled once on its way and once after 1.6 s in
// all, just past its end.
TEST_F(HeaderTest, AddCountsTheShownNumberAndUpdateGoesOnToTheStoredOne) {
    UIMoney& money = *header->money;
    EXPECT_EQ(Shown(&money), "100");
    EXPECT_FLOAT_EQ(money.GetAnimTime(), 1.5f);
    // This changes only the stored amount. The following AddMoney must add its 30 to the shown
    // 100, giving 130; reading the store instead would jump ahead to 200 before the other tokens
    // arrive.
    Var::AddMoney(100);  // 200 stored; a token brings 30 of it
    money.AddMoney(30, true);
    EXPECT_EQ(money._count, 130);
    PlayTo(Now() + 0.5);
    const int mid = std::stoi(Shown(&money));
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 130);
    PlayTo(Now() + 1.1);
    EXPECT_EQ(Shown(&money), "130");
    money.UpdateMoney(true);
    EXPECT_EQ(money._count, 200);
    PlayTo(Now() + 0.3);
    EXPECT_GT(std::stoi(Shown(&money)), 130);
    PlayTo(Now() + 1.3);
    EXPECT_EQ(Shown(&money), "200");
}

// No frame is stepped between the call and the checks, so UpdateGems(false) has to write both the
// label and _count itself, going from 7 to 45.
TEST_F(HeaderTest, UpdateWithoutAnimationShowsTheStoredAmountAtOnce) {
    Var::SetGems(45);
    header->gems->UpdateGems(false);
    EXPECT_EQ(Shown(header->gems.Get()), "45");
    EXPECT_EQ(header->gems->_count, 45);
}

TEST_F(HeaderTest, ASecondHammersUpdateSnapsTheFirstCountToItsEnd) {
    UIHammers& hammers = *header->hammers;
    Var::SetHammers(50);
    hammers.UpdateHamemrs(true);
    PlayTo(Now() + 0.2);
    // Makes sure the first count is still running. Had it finished already, the 50 expected below
    // would prove nothing about the snap.
    ASSERT_LT(std::stoi(Shown(&hammers)), 50);
    Var::SetHammers(80);
    hammers.UpdateHamemrs(true);
    EXPECT_EQ(Shown(&hammers), "50") << "the first count jumped to its end";
    Step();
    // One frame into the second count the label must lie between 50 and 80. A lower number would
    // mean that the first count was still writing to the same label.
    const int next = std::stoi(Shown(&hammers));
    EXPECT_GE(next, 50);
    EXPECT_LT(next, 80) << "the second counts on from there";
    PlayTo(Now() + 1);
    EXPECT_EQ(Shown(&hammers), "80");
    // Neither the interrupted count nor the second may leave a tween behind that could write to
    // the label later.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// noHideLevel counts the holders that keep the keys open. Hide is refused while it is above zero,
// and releasing the last hold only permits a later Hide; it does not carry out the refused one.
TEST_F(HeaderTest, KeysStayWhileHeldOpenAndHideOnceReleased) {
    UIKeys& keys = *header->keys;
    GameObject& o = keys.GetGameObject();
    EXPECT_FALSE(o.ActiveSelf()) << "the header starts with money and gems";
    keys.AddNoHideLevel();
    EXPECT_TRUE(o.ActiveSelf());
    keys.Hide(true, 0.5f);
    // 1.2 s is longer than the 1.0 s in which the same Hide call completes at the end of this
    // test, so a hide that was merely late would show here.
    PlayTo(Now() + 1.2);
    EXPECT_TRUE(o.ActiveSelf()) << "held open";
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 1);
    keys.RemoveNoHideLevel();
    EXPECT_TRUE(o.ActiveSelf()) << "releasing does not hide";
    // One release more than there were holds. The count has to stop at 0: at -1, the next
    // AddNoHideLevel would only bring it back to 0 and hold nothing open.
    keys.RemoveNoHideLevel();
    EXPECT_EQ(keys.noHideLevel, 0);
    keys.Hide(true, 0.5f);
    PlayTo(Now() + 0.6);
    EXPECT_TRUE(o.ActiveSelf()) << "during the delay and the shrink";
    PlayTo(Now() + 0.4);
    EXPECT_FALSE(o.ActiveSelf());
}

// The row is 1000 wide and centred, so its left edge is at -500. The keys counter is 180 wide,
// which puts its centre at -410 once nothing is shown before it: -410 - 90 = -500. No frame runs
// before the check, so ShowCurrencyViews must redo the layout itself.
TEST_F(HeaderTest, ShowingOnlyKeysClosesThemUpToTheLeftEdge) {
    header->ShowCurrencyViews({UICurrencyHeader::CurrencyView::Keys});
    for (auto* c : std::initializer_list<Component*>{header->money.Get(), header->gems.Get(), header->hammers.Get(), header->puzzles.Get()})
        EXPECT_FALSE(c->GetGameObject().ActiveSelf()) << c->Name();
    auto& keys = static_cast<RectTransform&>(header->keys->GetTransform());
    EXPECT_TRUE(keys.GetGameObject().ActiveSelf());
    EXPECT_NEAR(keys.LocalPosition().x - keys.Size().x / 2, -500, 0.5f) << "at once, not at the end of the frame";
}

// A bar whose fill is 600 units wide at full health, with the fill and the canvas group kept at
// hand so that tests can read the share and the fade directly.
class BossBarTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        RectTransform& bar = Rect("BossHealth", {800, 60});
        bar.GetGameObject().AddComponent<CanvasGroup>();
        RectTransform& frame = Rect("Frame", {600, 40}, &bar);
        RectTransform& fill = Rect("Fill", {600, 40}, &frame);
        // Both anchors sit on one point at the frame's left edge, so the fill's size does not
        // depend on the frame's, and with the pivot also on the left a shrinking fill loses its
        // right end.
        fill.SetAnchors({0, 0.5f}, {0, 0.5f});
        fill.SetPivot({0, 0.5f});
        boss = &bar.GetGameObject().AddComponent<UIBossHealth>();
        boss->_fill = &fill;
        this->fill = &fill;
        group = bar.GetGameObject().GetComponent<CanvasGroup>();
    }
    UIBossHealth* boss = nullptr;
    RectTransform* fill = nullptr;
    CanvasGroup* group = nullptr;
};

// 25 of 100 damage leaves 75, and 0.75 * 600 = 450. The next 100 is more than what remains: the
// share has to stop at 0, since -25 of 100 would give a width of -150. Reaching 0 starts the fade,
// which is partly done after 0.25 s and complete by 0.55 s.
TEST_F(BossBarTest, ThreeQuartersAfterAQuarterOfDamageThenEmptyAndFadingOut) {
    boss->SetHealth(100);
    EXPECT_FLOAT_EQ(fill->Size().x, 600);
    boss->OnDamaged(25);
    EXPECT_FLOAT_EQ(fill->Size().x, 450);
    EXPECT_FLOAT_EQ(fill->Size().y, 40);
    boss->OnDamaged(100);
    EXPECT_FLOAT_EQ(fill->Size().x, 0);
    PlayTo(Now() + 0.25);
    EXPECT_GT(group->alpha, 0.05f);
    EXPECT_LT(group->alpha, 0.95f);
    PlayTo(Now() + 0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

// Without SetHealth there is no maximum to divide by, and 0 / 0 would put NaN into the fill's
// width. Fraction answers 1 in that state, so damage neither shrinks the bar nor starts the fade.
TEST_F(BossBarTest, BeforeAnyHealthTheBarIsFullNeverNaN) {
    boss->OnDamaged(10);
    EXPECT_FLOAT_EQ(fill->Size().x, 600);
    EXPECT_FLOAT_EQ(boss->Fraction(), 1);
    PlayTo(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "no boss has come on: nothing to fade";
}

TEST_F(HeaderTest, NewWorldBannerSlidesInWithTheWorldIconAndLeaves) {
    RectTransform& banner = Rect("NewWorld", {600, 200});
    Rect("Icon", {100, 100}, &banner).GetGameObject().AddComponent<Image>();
    // The banner is switched off before its component is added, so that the component is first
    // enabled by SetActive(true) below, when the icon source is in place.
    banner.GetGameObject().SetActive(false);
    banner.GetGameObject().AddComponent<UINewWorld>();
    UINewWorld::currentWorldIcon = [] { return std::string("Sprites/UI/IconGem"); };
    banner.GetGameObject().SetActive(true);
    EXPECT_EQ(banner.Find("Icon")->GetGameObject().GetComponent<Image>()->sprite, "Sprites/UI/IconGem");
    // The run starts one banner height (200) above the resting place at 0. It has arrived after
    // 1.5 s, and after 3 s the banner has switched itself off.
    EXPECT_FLOAT_EQ(banner.AnchoredPosition().y, 200);
    PlayTo(Now() + 1.5);
    EXPECT_NEAR(banner.AnchoredPosition().y, 0, 0.01f);
    PlayTo(Now() + 1.5);
    EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
}

}  // namespace

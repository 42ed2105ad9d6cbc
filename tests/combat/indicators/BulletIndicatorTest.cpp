// The ammo indicators: how the pips fill after a reload, which pip a shot empties, the filler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/indicators/BulletIndicator.h"
#include "combat/indicators/IndicatorComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/time/Time.h"
#include "screens/WidgetFixture.h"
#include "screens/anim/UIToggle.h"

namespace {

using namespace engine;

// Drives the ammo indicators through SetBullets and UseBullet and reads the result back from their
// widgets. A pip is a child of the indicator with a toggle over a lit child, and the helpers
// address pips by child order. The fixture supplies a single pip, and SetBullets brings the row up
// to the magazine's size. Toggle state changes at once while the lit child's scale is animated, so
// tests of the look advance the clock with PlayTo, which takes a point in time and not a duration.
class BulletIndicatorTest : public testsupport::WidgetFixture {
protected:
    static void SetUpTestSuite() {
        // This static function hides the base class's one, so the base has to be called by name or
        // its suite setup would be skipped.
        WidgetFixture::SetUpTestSuite();
        RegisterIndicatorComponents();
    }
    void SetUp() override {
        WidgetFixture::SetUp();
        // Only errors are kept, and each is copied into a string because the view need not outlive
        // the call. The sink captures this, so TearDown has to remove it before the fixture goes.
        sink_ = Log::AddSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        WidgetFixture::TearDown();
    }
    // An indicator of kind T holding one pip (a toggle over its lit child).
    template <class T> T& Indicator() {
        // Built from the inside out: the lit child exists before the toggle is added, and the pip
        // before the indicator, so each component finds its children in place.
        RectTransform& row = Rect("Bullets", {300, 50});
        RectTransform& pip = Rect("Pip", {20, 20}, &row);
        Rect("Lit", {20, 20}, &pip);
        pip.GetGameObject().AddComponent<UIToggle>();
        return row.GetGameObject().AddComponent<T>();
    }
    static UIToggle& Pip(BulletIndicator& indicator, int i) {
        return *indicator.GetTransform().GetChild(i)->GetGameObject().GetComponent<UIToggle>();
    }
    // An inactive lit child reads as 0 whatever its scale, so 0 means dark and 1 fully grown.
    static float Lit(BulletIndicator& indicator, int i) {
        GameObject& lit = *Pip(indicator, i)._child;
        return lit.ActiveSelf() ? lit.GetTransform().LocalScale().x : 0.f;
    }
    static int ActivePips(BulletIndicator& indicator) {
        int n = 0;
        for (int i = 0; i < indicator.GetTransform().ChildCount(); ++i)
            n += indicator.GetTransform().GetChild(i)->GetGameObject().ActiveSelf();
        return n;
    }

    std::vector<std::string> errors;
    int sink_ = 0;
};

TEST_F(BulletIndicatorTest, AReloadShowsTheMagazineAndFillsItsPipsOneAfterAnother) {
    struct Case { int count, max; float step; };
    // The steps fit the smaller of 0.1 and 1 / count: 6 gives 0.1 and 30 gives 1/30. The third
    // case shows that the count decides and not the magazine, since 1/12 would be below 0.1.
    for (const Case c : std::vector<Case>{{6, 6, 0.1f}, {30, 30, 1.f / 30}, {4, 12, 0.1f}}) {
        BasicBulletIndicator& indicator = Indicator<BasicBulletIndicator>();
        indicator.SetBullets(c.count, c.max);
        EXPECT_EQ(ActivePips(indicator), c.max) << c.max;
        for (int i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(Pip(indicator, i)._delayPerIndex, c.step) << i;
        // Pips beyond the count are visible but off, so a part-filled magazine still shows its
        // full size.
        for (int i = c.count; i < c.max; ++i) EXPECT_FALSE(Pip(indicator, i).IsOn()) << i;
        engine::Destroy(&indicator.GetGameObject());
        Step();
    }
}

TEST_F(BulletIndicatorTest, SixPipsPopInATenthOfASecondApartOnUnscaledTime) {
    BasicBulletIndicator& indicator = Indicator<BasicBulletIndicator>();
    // On scaled time 0.8 s would advance the pips by a mere 0.008 s, and the checks below would
    // find them dark.
    Time::SetTimeScale(0.01f);
    indicator.SetBullets(6, 6);
    // Pip i waits 0.1 i s, then grows over 0.25 s.
    PlayTo(0.29);
    // At 0.29 pip 0 has finished, while pip 3 starts at 0.3. At 0.45 pip 3 is 0.15 s into its
    // growth and pip 5 waits until 0.5; it ends at 0.75, before the last check at 0.80.
    EXPECT_GT(Lit(indicator, 0), 0.9f);
    EXPECT_FLOAT_EQ(Lit(indicator, 3), 0);
    PlayTo(0.45);
    EXPECT_GT(Lit(indicator, 3), 0.3f);
    EXPECT_FLOAT_EQ(Lit(indicator, 5), 0);
    PlayTo(0.80);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Lit(indicator, i), 1) << i;
}

TEST_F(BulletIndicatorTest, EachShotEmptiesTheFirstFullPip) {
    BasicBulletIndicator& indicator = Indicator<BasicBulletIndicator>();
    indicator.SetBullets(3, 6);
    // Lets the fill end first: the third pip is full at 0.2 + 0.25 = 0.45 s.
    PlayTo(1);
    indicator.UseBullet();
    indicator.UseBullet();
    // The count falls from 3 to 1, but the pips go dark from the front, so the one left lit is pip
    // 2.
    EXPECT_EQ(indicator._current, 1);
    EXPECT_FALSE(Pip(indicator, 0).IsOn());
    EXPECT_FALSE(Pip(indicator, 1).IsOn());
    EXPECT_TRUE(Pip(indicator, 2).IsOn());
    PlayTo(2);
    EXPECT_FLOAT_EQ(Lit(indicator, 0), 0);
    EXPECT_FLOAT_EQ(Lit(indicator, 2), 1);
    indicator.UseBullet();
    indicator.UseBullet();  // none left on: only the count moves
    EXPECT_EQ(indicator._current, -1);
}

TEST_F(BulletIndicatorTest, MoreBulletsThanTheMagazineLogAndAreStillShown) {
    BasicBulletIndicator& indicator = Indicator<BasicBulletIndicator>();
    indicator.SetBullets(5, 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "max cant be lower than count");
    // The larger number wins: five pips are shown and lit although the magazine was given as 3.
    EXPECT_EQ(ActivePips(indicator), 5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Pip(indicator, i).IsOn()) << i;
}

// The HUD's shipped row in its 900-wide bullet area: up to the minigun's 50, the largest magazine
// the game ships, every pip lies inside the area; a small magazine keeps its full-size pips.
TEST_F(BulletIndicatorTest, TheShippedRowFitsEveryMagazineInsideTheBulletArea) {
    RectTransform& area = Rect("Bullets", {900, 120});
    GameObject* built = Instantiate(Resources::Load<Template>("Prefabs/UI/BulletIndicator"), &area);
    ASSERT_TRUE(built);
    BasicBulletIndicator& indicator = *built->GetComponent<BasicBulletIndicator>();
    // Corner 0 supplies the left edge and corner 2 the right one, for the area and for the pips
    // alike.
    const float left = area.WorldCorners()[0].x, right = area.WorldCorners()[2].x;
    for (int magazine : {6, 24, 30, 50}) {
        indicator.SetBullets(magazine, magazine);
        // The layout has to be brought up to date here, or the corners could still be those of the
        // previous magazine.
        Canvas::ForceUpdateCanvases();
        ASSERT_EQ(ActivePips(indicator), magazine);
        for (int i = 0; i < magazine; ++i) {
            const auto& pip = static_cast<const RectTransform&>(*indicator.GetTransform().GetChild(i));
            EXPECT_GE(pip.WorldCorners()[0].x, left - 0.01f) << magazine << " pip " << i;
            EXPECT_LE(pip.WorldCorners()[2].x, right + 0.01f) << magazine << " pip " << i;
        }
    }
    // Going back from 50 to 6 on the same row checks that any shrinking for a large magazine is
    // undone.
    indicator.SetBullets(6, 6);
    EXPECT_FLOAT_EQ(indicator.GetTransform().LocalScale().x, 1);
}

TEST_F(BulletIndicatorTest, TheFillerShowsTheShareLeftAndTheCount) {
    RectTransform& root = Rect("Filler", {100, 20});
    Image& image = Rect("Fill", {100, 20}, &root).GetGameObject().AddComponent<Image>();
    Text& text = Rect("Count", {100, 20}, &root).GetGameObject().AddComponent<Text>();
    FillerBulletIndicator& indicator = root.GetGameObject().AddComponent<FillerBulletIndicator>();
    indicator._filler = &image;
    indicator._text = &text;
    indicator.SetBullets(8, 10);
    indicator.UseBullet();
    // Eight of ten less one shot leaves 7 / 10 = 0.7.
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.7f);
    EXPECT_EQ(text.text, "7");
    // An empty magazine of size 0 must not reach the division: 0 / 0 is not a number and would
    // fail the comparison with 0.
    indicator.SetBullets(0, 0);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0);
    EXPECT_EQ(text.text, "0");
}

}  // namespace

// Button effects, bars and layout components: the press that does not shrink a disabled button,
// the countdown label and its checks, fills beyond full, the mask's percentage, overlapping
// loaders, texts that shrink to their limit and stop, gradients out of range, and the objects
// shown by language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/WidgetFixture.h"
#include "screens/widgets/ActivateBy.h"
#include "screens/widgets/ButtonScale.h"
#include "screens/widgets/ButtonTimer.h"
#include "screens/widgets/DataLoader.h"
#include "screens/widgets/GradientColors.h"
#include "screens/widgets/TextFit.h"
#include "screens/widgets/UIFillMask.h"
#include "screens/widgets/UISlicedProgress.h"

namespace {

using namespace engine;
using WidgetsTest = testsupport::WidgetFixture;

TEST_F(WidgetsTest, PressShrinksOnlyALiveButtonAndReleaseRestoresTheRecordedScale) {
    RectTransform& rect = Rect("Button", {200, 100});
    GameObject& o = rect.GetGameObject();
    o.AddComponent<Image>();
    auto& button = o.AddComponent<Button>();
    auto& press = o.AddComponent<ButtonScale>();
    PointerEventData data;
    for (const bool interactable : {false, true}) {
        button.SetInteractable(interactable);
        rect.SetLocalScale({2, 2, 1});
        press.OnPointerDown(data);
        EXPECT_EQ(press.start_scale, Vector3(2, 2, 1));
        EXPECT_FLOAT_EQ(rect.LocalScale().x, interactable ? 1.8f : 2.0f) << "interactable " << interactable;
        press.OnPointerUp(data);
        EXPECT_FLOAT_EQ(rect.LocalScale().x, 2);
    }
}

TEST_F(WidgetsTest, HoldEffectOfAButtonTurnedOffWhileHeldKeepsThePressedLook) {
    GameObject& o = Rect("Button", {200, 100}).GetGameObject();
    o.AddComponent<Image>();
    auto& button = o.AddComponent<Button>();
    auto& hold = o.AddComponent<ButtonHoldEffect>();
    GameObject& glow = Rect("Glow", {10, 10}).GetGameObject();
    glow.SetActive(false);
    hold.activatable = &glow;
    PointerEventData data;
    hold.OnPointerDown(data);
    EXPECT_TRUE(glow.ActiveSelf());
    // The button is turned off between the press and its release. The release is then ignored, so
    // the glow stays active and the scale stays at the pressed 0.9 instead of going back to 1.
    button.SetInteractable(false);
    hold.OnPointerUp(data);
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 0.9f);
}

TEST_F(WidgetsTest, ButtonTimerCountsWholeSecondsThenNothingAndChecksEveryTwo) {
    GameObject& o = Rect("Watch", {200, 100}).GetGameObject();
    Text& label = Rect("Label", {200, 100}, &o.GetTransform()).GetGameObject().AddComponent<Text>();
    auto& timer = o.AddComponent<ButtonTimer>();
    std::vector<double> checks;
    // The watch lasts 10.5 s with a check every 2 s. The label drops the fraction, so just under
    // 10.5 reads "10" and the 0.3 s left at 10.2 reads "0"; only once the time has run out does it
    // become empty.
    timer.SetWatch(10.5f, 2, [&] { checks.push_back(Now()); });
    Step();
    EXPECT_EQ(label.text, "10");
    PlayTo(10.2);
    EXPECT_EQ(label.text, "0") << "during the last second";
    PlayTo(10.6);
    EXPECT_EQ(label.text, "");
    // The checks fall near 2, 4, 6, 8 and 10 s. The next would be due at about 12 s, after the
    // watch has ended.
    ASSERT_EQ(checks.size(), 5u);
    // Each wait starts again from 2 s once it has run out, so each check is up to a frame late.
    for (std::size_t i = 0; i < checks.size(); ++i) EXPECT_NEAR(checks[i], 2.0 * double(i + 1), 0.015 * double(i + 1));
    timer.Stop();
    // Both 12 s and 14 s pass before this moment, so checks that survived Stop would raise the
    // count to seven.
    PlayTo(14.5);
    EXPECT_EQ(checks.size(), 5u) << "stopped";
    EXPECT_EQ(label.text, "") << "the label keeps its last text";
}

TEST_F(WidgetsTest, AFillBeyondFullDrawsFullAndTheNextTweenStartsFromIt) {
    RectTransform& frame = Rect("Frame", {400, 40});
    // The bar starts with no size of its own, so the 400 x 40 expected below can only come from
    // its parent frame.
    RectTransform& bar = Rect("Bar", {0, 0}, &frame);
    auto& progress = bar.GetGameObject().AddComponent<UISlicedProgress>();
    progress.SetFill(1.3f);
    EXPECT_FLOAT_EQ(bar.Size().x, 400);
    EXPECT_FLOAT_EQ(bar.Size().y, 40);
    // The fill is stored as given and only the drawn width is held to the frame, which is why
    // GetFill still says 1.3.
    EXPECT_FLOAT_EQ(progress.GetFill(), 1.3f);
    progress.DOFill(0.5f, 1).SetEase(Ease::Linear);
    // A quarter of the way from 1.3 to 0.5 is 1.3 - 0.2 = 1.1, still above 1, so the bar keeps its
    // full 400. A tween that started from the drawn 1 would be at 0.875 and the bar 350 wide.
    PlayTo(0.25);
    EXPECT_NEAR(progress.GetFill(), 1.3f - 0.8f * 0.25f, 0.02f) << "from 1.3, not from the drawn 1";
    EXPECT_FLOAT_EQ(bar.Size().x, 400) << "still above full";
    PlayTo(1.1);
    EXPECT_FLOAT_EQ(progress.GetFill(), 0.5f);
    EXPECT_FLOAT_EQ(bar.Size().x, 200);
    progress.DOFill(0, 1);
    // Killed before any frame has run, the tween to 0 leaves the fill where it was; it neither
    // jumps to the end value nor moves later.
    progress.DOKill();
    PlayTo(1.5);
    EXPECT_FLOAT_EQ(progress.GetFill(), 0.5f);
}

TEST_F(WidgetsTest, FillMaskShowsTheWholePercentAndItsShareOfTheWidth) {
    RectTransform& mask = Rect("Mask", {600, 40});
    Text& label = Rect("Percent", {100, 40}).GetGameObject().AddComponent<Text>();
    auto& fill = mask.GetGameObject().AddComponent<UIFillMask>();
    fill.progres = &label;
    // The percentage is cut, not rounded: 66.6 reads 66%. The width keeps the fraction, 600 x
    // 0.666 = 399.6, hence the tolerance of half a unit around 400.
    fill.SetFillAmount(0.666f, false);
    EXPECT_EQ(label.text, "66%");
    EXPECT_NEAR(mask.Size().x, 400, 0.5f);
    // The label is right at once, while the width is given half a second to arrive. An amount of
    // 1.5 is held to 1, so the mask ends at 600 and not at 900.
    fill.SetFillAmount(1.5f, true);
    EXPECT_EQ(label.text, "100%");
    PlayTo(0.5);
    EXPECT_FLOAT_EQ(mask.Size().x, 600) << "the full width it had when created, no more";
}

TEST_F(WidgetsTest, OverlappingLoadsKeepTheSpinnerUpUntilTheLastEnds) {
    GameObject& holder = Rect("Loader", {10, 10}).GetGameObject();
    GameObject& wheel = Rect("Wheel", {10, 10}).GetGameObject();
    wheel.SetActive(false);
    holder.AddComponent<UILoaderSpinner>().spinner = &wheel;
    ASSERT_EQ(UILoaderSpinner::Instance(), holder.GetComponent<UILoaderSpinner>());
    // Both loaders share the one spinner found through Instance, so a single flag would be cleared
    // by the first EndLoad. The wheel may go only when the number of open loads is back to zero.
    DataLoader guns, outfits;
    guns.BeginLoad();
    outfits.BeginLoad();
    EXPECT_TRUE(wheel.ActiveSelf());
    guns.EndLoad();
    EXPECT_TRUE(wheel.ActiveSelf()) << "the outfits are still loading";
    outfits.EndLoad();
    EXPECT_FALSE(wheel.ActiveSelf());
    {
        // The scope closes without EndLoad, so it is the loader's destructor that has to give its
        // load back and hide the wheel.
        DataLoader dropped;
        dropped.BeginLoad();
        EXPECT_TRUE(wheel.ActiveSelf());
    }
    EXPECT_FALSE(wheel.ActiveSelf()) << "a loader gone mid-load has ended its load";
}

TEST_F(WidgetsTest, ALoadWithoutASpinnerGoesOnWithOneError) {
    LogCapture log;
    DataLoader a;
    a.BeginLoad();
    a.EndLoad();
    // The second load meets the same missing spinner and must stay silent. The errors are counted
    // while this load is still open, before the loader is destroyed.
    a.BeginLoad();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

// A text of size 40 whose box is 1250 wide: a layout sets the width, so shrinking cannot narrow it.
TEST_F(WidgetsTest, MaxTextSizeShrinksOnceToThirtyThenStopsWhenTheLayoutHoldsTheWidth) {
    RectTransform& rect = Rect("Title", {1250, 100});
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.text = "GUNS";
    text.fontSize = 40;
    rect.GetGameObject().AddComponent<MaxTextSize>();
    Step();
    // The 1.25 is the 1250 width over a limit of 1000, which is the component's own since none is
    // set here. 40 x 0.95 / 1.25 = 30.4, cut to 30.
    EXPECT_EQ(text.fontSize, 30) << "floor(40 x 0.95 / 1.25)";
    // Without the stop, the unchanged width would shrink the text again on a later frame, to 30 x
    // 0.95 / 1.25 = 22.8, so 22, and on down from there.
    Step(30);
    EXPECT_EQ(text.fontSize, 30) << "a shrink that does not narrow the width stops the shrinking";
}

TEST_F(WidgetsTest, MaxTextSizeGoesOnWhileTheTextItselfSetsTheWidthAndKeepsAReadableSize) {
    struct Case { const char* text; float limit; };
    for (const Case c : {Case{"A LONG HEADLINE FOR THE LIMIT", 400}, Case{"A LONG HEADLINE FOR THE LIMIT", 20}}) {
        RectTransform& rect = Rect("Title", {10, 100});
        Text& text = rect.GetGameObject().AddComponent<Text>();
        text.text = c.text;
        text.fontSize = 80;
        // With overflow on and the fitter following the preferred width, a smaller font gives a
        // narrower box. This is the opposite of the fixed box in the test above, so here the
        // shrinking may go on.
        text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
        rect.GetGameObject().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        Step();  // the fitter sizes the box to the text
        // The text must begin well over the limit, or the checks below would pass without a single
        // shrink.
        ASSERT_GT(rect.Size().x, c.limit * 1.2f);
        rect.GetGameObject().AddComponent<MaxTextSize>().limit = c.limit;
        Step(20);
        EXPECT_GE(text.fontSize, MaxTextSize::kMinFontSize) << c.limit;
        // The smallest size wins over the limit: once the font is down to it, the text may stay
        // wider than asked. The width is therefore checked only while the font is still larger.
        if (text.fontSize > MaxTextSize::kMinFontSize) {
            EXPECT_LE(rect.Size().x, c.limit) << c.limit;
        }
        EXPECT_LT(text.fontSize, 60) << c.limit;
        Destroy(&rect.GetGameObject());
    }
}

TEST_F(WidgetsTest, AGradientVariantOutOfRangeUsesTheFirstWithOneError) {
    GameObject& o = Rect("Speed", {100, 100}).GetGameObject();
    auto& effect = Rect("Bar", {100, 100}, &o.GetTransform()).GetGameObject().AddComponent<GradientEffect>();
    // The object is inactive while the component is added, so both gradients are filled in before
    // it first becomes active.
    o.SetActive(false);
    auto& colors = o.AddComponent<GradientColors>();
    colors.initialGradient = {Gradient::Between({1, 0, 0, 1}, {1, 0, 0, 1}), Gradient::Between({0, 1, 0, 1}, {0, 1, 0, 1})};
    colors.fullSpeedGradient = Gradient::Between({0, 0, 1, 1}, {0, 0, 1, 1});
    o.SetActive(true);
    LogCapture log;
    // Variant 1 is the last valid index. 7 and -1 are both out of range, yet together they may log
    // only one error.
    for (const int variant : {1, 7, -1}) {
        colors._colorVariant = variant;
        // 5 lies halfway between 0 and 10, so the colour is half the full-speed blue and half the
        // chosen variant: green for 1, red when the first one stands in.
        colors.Lerp(5, 0, 10);
        const Color mid = effect.ColorAt(0.5f);
        EXPECT_NEAR(mid.b, 0.5f, 0.01f) << variant;
        EXPECT_NEAR(variant == 1 ? mid.g : mid.r, 0.5f, 0.01f) << variant;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

TEST_F(WidgetsTest, ObjectsShownByLanguage) {
    struct Case { const char* language; bool notFlag; const char* device; bool shown; };
    // The device facts are shared by the whole program, so the real ones are kept here and put
    // back after the loop. The checks in between are of the kind that go on after a failure, so
    // the restore is still reached.
    const Device::Facts real = Device::Get();
    // Dutch counts as English in both of its rows: hidden when the object is for "not English",
    // shown when it is for English. The not flag simply turns the answer round, as with Japanese
    // on a Japanese device.
    for (const Case c : {Case{"English", true, "German", true}, Case{"English", true, "Dutch", false},
                         Case{"English", false, "Dutch", true}, Case{"German", false, "German", true},
                         Case{"German", false, "English", false}, Case{"Japanese", true, "Japanese", false}}) {
        Device::Facts facts = real;
        facts.systemLanguage = c.device;
        Device::SetFacts(facts);
        GameObject& o = Rect("Sign", {10, 10}).GetGameObject();
        auto& only = o.AddComponent<EnableInLocalization>();
        only.language = c.language;
        only.not_ = c.notFlag;
        Step();
        EXPECT_EQ(o.ActiveSelf(), c.shown) << c.language << (c.notFlag ? " not" : "") << " on " << c.device;
        Destroy(&o);
    }
    Device::SetFacts(real);
}

}  // namespace

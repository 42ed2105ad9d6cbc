// The advert buttons and panels as a player meets them: a button waits until the SDK has an
// advert and then pays out through the screen's callback once; the cooldown variant stays locked
// and shows the time left; the spinner counts down and goes once an advert is ready; the rate
// panel's stars.
#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/AdFetchSpinner.h"
#include "screens/AndroidRateController.h"
#include "screens/WatchAdButton.h"
#include "screens/widgets/ButtonTimer.h"

namespace {

using engine::GameObject;

// Drives the advert widgets and the star panel frame by frame against the engine's SDK, whose
// advert policy a test can switch while a widget is already on screen. The fixture starts the SDK
// after the widget world is up and shuts it down before that world goes. A test builds its objects
// by hand, gives the widget its callbacks or references, then steps frames of 0.01 s and reads
// labels, locks and payout counts. A policy change shows once a widget next checks for an advert,
// so frames are stepped before the result is read.
class AdvertButtonsTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        engine::Sdk::Start({});
    }
    void TearDown() override {
        engine::Sdk::Shutdown();
        WidgetFixture::TearDown();
    }
    static void Ads(engine::AdPolicy policy) { engine::Sdk::Instance().SetAdPolicy(policy); }

    // A button object with a countdown label among its children.
    template <class B> B& MakeButton() {
        GameObject& object = Rect("Watch", {200, 80}).GetGameObject();
        object.AddComponent<engine::Button>();
        GameObject& timer = Rect("Timer", {100, 40}, &object.GetTransform()).GetGameObject();
        timer.AddComponent<engine::Text>();
        timer.AddComponent<ButtonTimer>();
        // B goes on last: the tests never set its _btn or _timer, so it has to find the button and
        // the child's ButtonTimer itself, and both must exist by then.
        return object.AddComponent<B>();
    }
    static bool Interactable(WatchAdButton& b) { return b._btn.Get()->IsInteractable(); }
};

TEST_F(AdvertButtonsTest, AButtonWaitsForAnAdvertThenPaysOutOnceThroughTheFirstSetup) {
    Ads(engine::AdPolicy::Unavailable);
    auto& button = MakeButton<WatchAdButton>();
    int paid = 0, failed = 0, other = 0;
    ASSERT_TRUE(button.Setup("ad_rewarded_x2", [&] { ++paid; }, [&] { ++failed; }, WatchAdButton::kScreenCountdown));
    // Refused also means nothing is overwritten: the id below is still the first one, and `other`
    // is still 0 at the end.
    EXPECT_FALSE(button.Setup("ad_other", [&] { ++other; }, nullptr, 3)) << "a second Setup is refused";
    EXPECT_EQ(button._adId, "ad_rewarded_x2");
    EXPECT_FALSE(Interactable(button));
    Step(50);
    EXPECT_EQ(button._timer.Get()->_text.Get()->text, "9") << "whole seconds left";
    button._btn.Get()->Press();
    Step(60);
    // The counters are summed because a press on a locked button must not report a failure either.
    EXPECT_EQ(paid + failed, 0) << "no advert, no click";

    // The same button is kept and not set up again: it has to unlock by its own checks. 60 frames
    // are 0.6 s, so one check falls inside them wherever the last one was.
    Ads(engine::AdPolicy::Watched);
    Step(60);  // the next 0.5 s check finds it
    EXPECT_TRUE(Interactable(button));
    button._btn.Get()->Press();
    Step(60);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(other, 0) << "the callbacks of the first Setup";
}

TEST_F(AdvertButtonsTest, TheCooldownShowsTheTimeLeftAndLocksTheButton) {
    // Above a day the label shows whole days and drops the rest: 86401 s is one day and 1 s, and 3
    // * 86400 + 5 still gives 3. Below a day it shows hours, minutes and seconds, so 3599 s is
    // 00:59:59.
    const std::pair<std::int64_t, const char*> spans[] = {
        {86401, "AVAILABLE IN 1 DAYS"}, {3599, "AVAILABLE IN 00:59:59"}, {59, "AVAILABLE IN 00:00:59"},
        {3 * 86400 + 5, "AVAILABLE IN 3 DAYS"}};
    auto& button = MakeButton<WatchAdButtonWithCooldown>();
    GameObject& group = Rect("Cooldown", {200, 40}, &button.GetGameObject().GetTransform()).GetGameObject();
    button.groupCooldown = &group.AddComponent<engine::CanvasGroup>();
    button.cooldownTimer = &group.AddComponent<engine::Text>();
    int paid = 0;
    ASSERT_TRUE(button.Setup("ad_rewarded_keys", [&] { ++paid; }, 2, nullptr, 10));
    for (const auto& [seconds, text] : spans) {
        button.SetCooldownLeft(seconds);
        EXPECT_EQ(button.cooldownTimer.Get()->text, text);
    }
    button.SetCooldownLeft(2);
    EXPECT_TRUE(group.ActiveSelf());
    EXPECT_FALSE(Interactable(button)) << "locked although an advert is ready";
    // Called directly, not through Press, so the button's own lock cannot swallow the click: the
    // cooldown check in OnClick is what has to stop it.
    button.OnClick();
    Step(60);
    EXPECT_EQ(paid, 0) << "a click during the cooldown does nothing";
    // 0.6 s of the 2 s have passed, and 200 frames add 2 s more, so the lock ends on the way
    // without another SetCooldownLeft.
    Step(200);  // the cooldown runs out on game time
    EXPECT_FALSE(group.ActiveSelf());
    EXPECT_TRUE(Interactable(button));
    button.OnClick();
    Step(60);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdvertButtonsTest, TheSpinnerCountsDownAndGoesOnceAnAdvertIsReady) {
    Ads(engine::AdPolicy::Unavailable);
    GameObject& object = Rect("Spinner", {100, 100}).GetGameObject();
    auto& spinner = object.AddComponent<AdFetchSpinner>();
    spinner.timerText = &object.AddComponent<engine::Text>();
    spinner.Activate();
    Step(1);
    EXPECT_EQ(spinner.timerText.Get()->text, "10") << "9.99 s left, shown rounded up";
    // 101 frames leave 8.99 s, which rounds up to 9.
    Step(100);
    EXPECT_EQ(spinner.timerText.Get()->text, "9");
    // 1001 frames in all are 10.01 s, just past the end of the countdown.
    Step(900);
    EXPECT_EQ(spinner.timerText.Get()->text, "") << "empty once the countdown is over; the spinner stays";
    EXPECT_TRUE(object.ActiveSelf());
    Ads(engine::AdPolicy::Watched);
    Step(50);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_TRUE(spinner.adAvailable);
}

TEST_F(AdvertButtonsTest, PressingAStarLightsTheStarsBeforeItsRank) {
    GameObject& panel = Rect("RateUs", {500, 500}).GetGameObject();
    auto& rate = panel.AddComponent<AndroidRateController>();
    std::vector<StarScript*> scripts;
    for (int i = 0; i < 5; ++i) {
        GameObject& star = Rect("Star", {50, 50}, &panel.GetTransform()).GetGameObject();
        auto& script = star.AddComponent<StarScript>();
        // Ranks count from 1 while the vectors count from 0.
        script.index = i + 1;
        script.activeState = &Rect("On", {50, 50}, &star.GetTransform()).GetGameObject();
        script.inactiveState = &Rect("Off", {50, 50}, &star.GetTransform()).GetGameObject();
        rate.stars.push_back(&star);
        scripts.push_back(&script);
    }
    // The third star has rank 3, so positions 0, 1 and 2 light up, the pressed star among them,
    // and 3 and 4 show their unlit object.
    rate.pressedStar(scripts[2]->GetGameObject(), true);
    EXPECT_EQ(rate.selectedStars, 3);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scripts[i]->activeState.Get()->ActiveSelf(), i < 3);
        EXPECT_EQ(scripts[i]->inactiveState.Get()->ActiveSelf(), i >= 3);
    }
}

}  // namespace

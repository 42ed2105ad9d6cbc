// The tween components: loops whose start delay comes back every loop, the animator's gathering of
// autoplay-off elements, the pulse that cannot be started twice, the one press-me pulse of the
// game, confetti pieces, the staggered pop-in, the pip delay and the "+amount" pop-up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/anim/ButtonAnimation.h"
#include "screens/anim/PressMeAnimation.h"
#include "screens/anim/ScaleUpAnimator.h"
#include "screens/anim/UIAnimator.h"
#include "screens/anim/UIConfetti.h"
#include "screens/anim/UIElement.h"
#include "screens/anim/UIFadeRewardCurrency.h"
#include "screens/anim/UIToggle.h"
#include "screens/WidgetFixture.h"

namespace {

using namespace engine;
using AnimTest = testsupport::WidgetFixture;

// Plays the tween components on a simulated clock and samples position, scale or alpha at chosen
// moments, so that delays, loops and hand-overs show up as numbers. PlayTo takes a time on the
// test's clock, not a length, so the times within a test must rise. Adding a component to an
// active object may start its animation at once; where settings or children have to be in place
// first, the object is built inactive and switched on afterwards. Other tests call Play
// themselves.
TEST_F(AnimTest, RepeatingMoveWaitsItsStartDelayAtTheStartOfEveryLoop) {
    RectTransform& button = Rect("Button", {100, 100});
    auto& move = button.GetGameObject().AddComponent<RepeatingMoveAnimation>();
    move.direction = {100, 0, 0};
    move.Play();  // as enabling does, with the new direction
    // One loop: 0.25 s wait, out 0.5, back 0.5, out 0.5, back 0.5, 2 s wait = 4.25 s. Half way
    // through a move the default ease (OutQuad) has gone three quarters of the way.
    struct Sample { double at; float x; };
    // The way back runs the same curve in reverse: at 1.0 s, half way back, x is 75 again, where a
    // fresh OutQuad from 100 to 0 would be at 25. The second loop starts at 4.25 s, so 4.35 is
    // still in its start delay and 4.75 is half way out. The third starts at 8.5 s.
    for (const Sample s : std::vector<Sample>{{0.1, 0}, {0.5, 75}, {1.0, 75}, {3.0, 0}, {4.35, 0}, {4.75, 75}, {8.6, 0}, {9.0, 75}}) {
        PlayTo(s.at);
        // At these points the button moves about 2 units in a 0.01 s frame, so the tolerance
        // allows for one frame of drift.
        EXPECT_NEAR(button.LocalPosition().x, s.x, 2.5f) << "at " << s.at << " s";
    }
}

TEST_F(AnimTest, PressMePulseWaitsPointFourSecondsEveryLoopOfOnePointOneFive) {
    RectTransform& button = Rect("Button", {100, 100});
    button.GetGameObject().SetActive(false);
    button.GetGameObject().AddComponent<PressMeAnimation>();
    button.GetGameObject().SetActive(true);
    struct Sample { double at; float scale; };
    // Loops start at 0, 1.15 and 2.3 s. The peaks are read 0.6 s into each (0.6, 1.75, 2.9). 1.5 s
    // is 0.35 s into the second loop, so a scale of 1 there shows that the 0.4 s wait came back.
    for (const Sample s : std::vector<Sample>{{0.2, 1}, {0.6, 1.1f}, {1.2, 1}, {1.5, 1}, {1.75, 1.1f}, {2.35, 1}, {2.9, 1.1f}}) {
        PlayTo(s.at);
        EXPECT_NEAR(button.LocalScale().x, s.scale, 0.01f) << "at " << s.at << " s";
    }
}

TEST_F(AnimTest, EnablingAPressMeStopsEveryOtherOne) {
    RectTransform& a = Rect("A", {100, 100});
    RectTransform& b = Rect("B", {100, 100});
    // B is inactive before it gets its component, so only A pulses until B is switched on.
    b.GetGameObject().SetActive(false);
    a.GetGameObject().AddComponent<PressMeAnimation>();
    b.GetGameObject().AddComponent<PressMeAnimation>();
    PlayTo(0.5);
    // 0.1 s after A's wait of 0.4 s it is part way up, so a reset to 1 could be told apart from a
    // stop in place.
    const float held = a.LocalScale().x;
    EXPECT_GT(held, 1.01f);
    b.GetGameObject().SetActive(true);
    EXPECT_FALSE(Tweens::IsTweening(&a)) << "A's pulse is killed where it is";
    EXPECT_TRUE(Tweens::IsTweening(&b));
    // B was enabled at 0.5 s and waits until 0.9 s, so by now it has grown for 0.1 s.
    PlayTo(1.0);
    EXPECT_FLOAT_EQ(a.LocalScale().x, held);
    EXPECT_GT(b.LocalScale().x, 1.01f);
}

TEST_F(AnimTest, AnimatorPlaysOnlyTheAutoplayOffElementsEachAtItsDelay) {
    // The root starts inactive so that the callbacks are set before enabling it gathers the
    // elements and starts the sequence.
    GameObject& root = Build(R"({"name": "Screen", "active": false, "transform": {"type": "RectTransform"},
      "components": [{"type": "UIAnimator"}],
      "children": [
        {"name": "Late", "transform": {"type": "RectTransform"},
         "components": [{"type": "CanvasGroup"}, {"type": "UIFadeAnim", "autoplay": false, "delay": 0.5, "time": 0.25}]},
        {"name": "Self", "transform": {"type": "RectTransform"},
         "components": [{"type": "CanvasGroup"}, {"type": "UIFadeAnim", "time": 0.25}]},
        {"name": "Off", "active": false, "transform": {"type": "RectTransform"},
         "components": [{"type": "CanvasGroup"}, {"type": "UIFadeAnim", "autoplay": false}]}
      ]})");
    auto& animator = *root.GetComponent<UIAnimator>();
    int started = 0, completed = 0;
    animator.onStart = [&] { ++started; };
    animator.onComplete = [&] { ++completed; };
    auto alpha = [&](const char* name) { return root.GetTransform().Find(name)->GetGameObject().GetComponent<CanvasGroup>()->alpha; };
    root.SetActive(true);
    // 0.5 s of delay and 0.25 s of fade make 0.75 s. Self is left out because it plays by itself.
    EXPECT_FLOAT_EQ(animator.GetSequence().Duration(), 0.75f) << "only Late, inserted at its delay of 0.5 s";
    EXPECT_FLOAT_EQ(alpha("Off"), 1) << "an inactive child is not gathered";
    PlayTo(0.3);
    EXPECT_FLOAT_EQ(alpha("Self"), 1) << "an autoplay element fades in by itself";
    // Late is already transparent during its delay, so it does not flash at full alpha before its
    // fade.
    EXPECT_FLOAT_EQ(alpha("Late"), 0);
    PlayTo(0.62);
    EXPECT_GT(alpha("Late"), 0.1f);
    EXPECT_LT(alpha("Late"), 0.95f);
    PlayTo(1.0);
    EXPECT_FLOAT_EQ(alpha("Late"), 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(animator.GetSequence().IsActive()) << "kept after it ends";
}

TEST_F(AnimTest, YoYoPlayWhilePlayingChangesNothing) {
    RectTransform& button = Rect("Button", {100, 100});
    auto& yoyo = button.GetGameObject().AddComponent<YoYoButton>();
    EXPECT_EQ(yoyo.ease, Tweens::DefaultEase()) << "None settles on the default when created";
    EXPECT_TRUE(yoyo.playing);
    PlayTo(0.2);
    const float mid = button.LocalScale().x;
    const int tweens = Tweens::ActiveCount();
    yoyo.Play();
    yoyo.SetInitialScaleAndPlay({2, 2, 2});
    // An equal count shows that neither call added a second tween, which would fight the first
    // over the same scale.
    EXPECT_EQ(Tweens::ActiveCount(), tweens);
    EXPECT_FLOAT_EQ(button.LocalScale().x, mid) << "no restart from the rest scale";
    EXPECT_FLOAT_EQ(yoyo.initialScale.x, 2) << "only the rest scale is recorded";
    PlayTo(0.4);
    // Still the old pulse around 1: the new rest scale of 2 does not touch a running pulse and
    // comes into force with Stop.
    EXPECT_NEAR(button.LocalScale().x, 1.05f, 0.002f);
    yoyo.Stop();
    EXPECT_FLOAT_EQ(button.LocalScale().x, 2);
    EXPECT_FALSE(Tweens::IsTweening(&button.GetTransform()));
}

TEST_F(AnimTest, ScalePopWithCheckYoyoRestsThePulseThenPlaysIt) {
    RectTransform& button = Rect("Button", {100, 100});
    auto& yoyo = button.GetGameObject().AddComponent<YoYoButton>();
    auto& pop = button.GetGameObject().AddComponent<UIScaleAnim>();
    pop.autoplay = false;
    pop.checkYoyo = true;
    pop.endScale = 1.5f;
    // The pop and the pulse both drive this object's scale, so the pulse has to rest from the
    // moment the pop starts.
    pop.Play(true);
    EXPECT_FALSE(yoyo.playing);
    PlayTo(0.3);
    EXPECT_TRUE(yoyo.playing) << "the pulse plays again once the pop has ended";
}

TEST_F(AnimTest, ConfettiCopiesEachChildAndShufflesAllButTheRemainder) {
    struct Case { int divisions; int placed; };
    // 33 pieces in 4 divisions give 8 to each, so 32 are placed and the last is left over. With 0
    // divisions there is no remainder and all 33 are placed.
    for (const Case c : {Case{4, 32}, Case{0, 33}}) {
        RectTransform& field = Rect("Confetti", {400, 800});
        field.GetGameObject().SetActive(false);
        // The start position lies outside the field and off y = 0, so a piece the shuffle missed
        // cannot count as placed.
        for (const char* name : {"Red", "Green", "Blue"}) Rect(name, {10, 10}, &field).SetAnchoredPosition({-999, 5});
        auto& confetti = field.GetGameObject().AddComponent<UIConfetti>();
        confetti.divisions = c.divisions;
        // Enabled only now, because the copies are made from the children present and the
        // divisions must be set.
        field.GetGameObject().SetActive(true);
        ASSERT_EQ(confetti._confetti.size(), 33u) << "3 children and 10 copies of each";
        EXPECT_EQ(field.ChildCount(), 33);
        Step();  // the shuffle, before the first frame
        int placed = 0;
        for (const auto& piece : confetti._confetti) {
            const Vector2 p = piece->AnchoredPosition();
            placed += p.x >= 0 && p.x <= 400 && p.y == 0;
        }
        EXPECT_EQ(placed, c.placed) << c.divisions << " divisions";
        EXPECT_EQ(confetti._confetti.back()->AnchoredPosition().x == -999, c.placed == 32);
        // Counted from Now() because the second case starts with the clock already advanced by the
        // first.
        PlayTo(Now() + 0.5);  // falling: no division by zero columns
        for (const auto& piece : confetti._confetti) EXPECT_TRUE(std::isfinite(piece->AnchoredPosition().y));
        Destroy(&field.GetGameObject());
        Step();
    }
}

TEST_F(AnimTest, ScaleUpSkipsAnEmptySlotWithoutTakingItsTurn) {
    RectTransform& a = Rect("A", {10, 10});
    RectTransform& b = Rect("B", {10, 10});
    auto& pop = Rect("Items", {10, 10}).GetGameObject().AddComponent<ScaleUpAnimator>();
    pop.initialDelay = 0.2f;
    pop.objects = {Ref<Transform>(&a), Ref<Transform>(), Ref<Transform>(&b)};
    pop.Play();
    // Play hides the items at once, before the initial delay, so they do not show at full size
    // while waiting.
    EXPECT_FLOAT_EQ(a.LocalScale().x, 0);
    PlayTo(0.28);
    EXPECT_GT(a.LocalScale().x, 0);
    EXPECT_FLOAT_EQ(b.LocalScale().x, 0);
    // A starts at 0.2 s and the next filled slot 0.1 s later. If the empty slot took a turn, B
    // would start at 0.4 s and still be at 0 here.
    PlayTo(0.36);
    EXPECT_GT(b.LocalScale().x, 0) << "B starts at 0.3 s, not 0.4 s";
    PlayTo(1.0);
    EXPECT_FLOAT_EQ(b.LocalScale().x, 1);
}

TEST_F(AnimTest, TheFourthPipPopsInPointThreeSecondsLateEvenInPause) {
    RectTransform& row = Rect("Row", {400, 50});
    std::vector<UIToggle*> pips;
    for (int i = 0; i < 4; ++i) {
        RectTransform& pip = Rect("Pip", {50, 50}, &row);
        Rect("Lit", {50, 50}, &pip).GetGameObject().SetActive(false);
        pips.push_back(&pip.GetGameObject().AddComponent<UIToggle>());
    }
    // With game time stopped, a pop that ran on scaled time would stay at 0, so the growth checked
    // below has to come from unscaled time.
    Time::SetTimeScale(0);
    pips[3]->Toggle(true);
    GameObject& lit = *pips[3]->_child;
    // The lit child is switched on at once but held at scale 0 through the 0.3 s wait, so the
    // active flag alone does not mean it can be seen.
    EXPECT_TRUE(lit.ActiveSelf());
    EXPECT_TRUE(pips[3]->IsOn());
    PlayTo(0.29);
    EXPECT_FLOAT_EQ(lit.GetTransform().LocalScale().x, 0);
    PlayTo(0.45);
    EXPECT_GT(lit.GetTransform().LocalScale().x, 0.5f);
    pips[3]->TurnOff();
    EXPECT_TRUE(pips[3]->IsOn()) << "only Toggle changes the state";
    // The child is switched off only after its closing animation, which has ended within these 0.3
    // s.
    PlayTo(0.75);
    EXPECT_FALSE(lit.ActiveSelf());
}

TEST_F(AnimTest, RewardPopUpShowsOneIconAndEndsAfterItsRun) {
    // Gems starts inactive and the other icons active, so Play has to switch the right one on as
    // well as the others off.
    GameObject& popup = Build(R"({"name": "Reward", "transform": {"type": "RectTransform"},
      "components": [{"type": "CanvasGroup"},
        {"type": "UIFadeRewardCurrency", "destroyOnComplete": true, "cg": "", "iconCash": "Cash", "iconGems": "Gems",
         "iconHammers": "Hammers", "iconPuzzle": "Puzzle", "valueLabel": "Label"}],
      "children": [{"name": "Cash"}, {"name": "Gems", "active": false}, {"name": "Hammers"}, {"name": "Puzzle"},
        {"name": "Label", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]})");
    auto& reward = *popup.GetComponent<UIFadeRewardCurrency>();
    // Once the pop-up is destroyed, `popup` and `reward` refer to a dead object; this Ref can
    // still be asked and turns false.
    Ref<GameObject> alive(&popup);
    Sequence run = reward.Play(UIFadeRewardCurrency::CurrencyType::GEMS, 40, 0);
    for (const char* name : {"Cash", "Gems", "Hammers", "Puzzle"})
        EXPECT_EQ(popup.GetTransform().Find(name)->GetGameObject().ActiveSelf(), std::string(name) == "Gems") << name;
    EXPECT_EQ(reward.valueLabel->text, "+40");
    EXPECT_NEAR(run.Duration(), 1.375f, 1e-4f);
    PlayTo(0.5);
    EXPECT_GT(popup.GetTransform().LocalPosition().y, 25);
    // The run lasts 1.375 s, so 1.36 is just before its end and 1.4 just after.
    PlayTo(1.36);
    EXPECT_TRUE(alive);
    PlayTo(1.4);
    EXPECT_FALSE(alive) << "destroyed at the end";
}

}  // namespace

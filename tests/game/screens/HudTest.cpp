// The in-level HUD and the pause screen: the stage pips, the turn from menu to HUD (every menu piece
// leaving with it), and the count of exits in a row through the pause screen's home button.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "combat/indicators/BulletIndicator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/TimeScaleController.h"
#include "foundation/Var.h"
#include "game/Gameplay.h"
#include "game/UIGameplay.h"
#include "screens/FloatingText.h"
#include "screens/UIPause.h"
#include "screens/anim/UIToggle.h"
#include "support/GameSceneFixture.h"
#include "support/RemoteEdit.h"

namespace {

class HudTest : public testsupport::GameSceneFixture {
protected:
    UIGameplay& Hud() { return Panel<UIGameplay>(UI::Gameplay); }
    // The pips shown, as on (1) or off (0).
    std::vector<int> Pips() {
        std::vector<int> on;
        engine::Transform& row = Hud().stages->GetTransform();
        for (int i = 0; i < row.ChildCount(); ++i)
            if (row.GetChild(i)->GetGameObject().ActiveSelf())
                on.push_back(row.GetChild(i)->GetGameObject().GetComponent<UIToggle>()->IsOn() ? 1 : 0);
        return on;
    }
};

TEST_F(HudTest, OnePipPerCheckpointShownFromTwoAndLitAsTheyAreReached) {
    Hud().SetTotalCheckpoints(1);
    EXPECT_FALSE(Hud().stages->GetGameObject().ActiveSelf()) << "one checkpoint shows no pips";
    Hud().SetTotalCheckpoints(4);
    EXPECT_TRUE(Hud().stages->GetGameObject().ActiveSelf());
    EXPECT_EQ(Pips(), (std::vector<int>{0, 0, 0, 0})) << "cloned from the scene's one pip";
    Hud().OnCheckPoint(2);
    EXPECT_EQ(Pips(), (std::vector<int>{1, 1, 0, 0}));
    Hud().OnCheckPoint(1);
    EXPECT_EQ(Pips(), (std::vector<int>{1, 1, 0, 0})) << "a lit pip stays lit";
    Hud().OnCheckPoint(INT_MAX);
    EXPECT_EQ(Pips(), (std::vector<int>{1, 1, 1, 1}));
    Hud().SetTotalCheckpoints(2);
    EXPECT_EQ(Pips(), (std::vector<int>{0, 0})) << "a new count starts dark";
}

TEST_F(HudTest, TheFirstTapTurnsTheMenuIntoTheHud) {
    Seconds(0.5f);  // ready
    Tap(540, 1200);
    Seconds(3);
    UIGameplay& hud = Hud();
    EXPECT_TRUE(hud.inGameplay);
    EXPECT_TRUE(hud.pause->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.tapToPlay->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.logoGroup->GetGameObject().ActiveSelf()) << "gone 2.5 s after the tap";
    const auto events = Events("event");
    EXPECT_NE(std::find(events.begin(), events.end(), "menu_button_clicked"), events.end()) << "tap_to_start";
    hud.Pause();
    Step();
    EXPECT_TRUE(Shown(UI::Pause));
    EXPECT_TRUE(TimeScaleController::GamePaused());
    Panel<UIPause>(UI::Pause).OnResume();
    EXPECT_FALSE(TimeScaleController::GamePaused());
}

TEST_F(HudTest, TheAmmoIndicatorIsTheGunsOwnAndElseTheDefault) {
    const auto shown = [this] { return Hud().bullets->GetGameObject().GetComponentInChildren<BulletIndicator>(true); };
    Hud().SetBulletsPrefab(WeaponType::Ultimate_2);
    Step();  // the replaced indicator is gone at the frame's end
    EXPECT_NE(dynamic_cast<StoneBulletIndicator*>(shown()), nullptr) << "the glove shows its stones";
    Hud().SetBulletsPrefab(WeaponType::Pistol);
    Step();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(dynamic_cast<StoneBulletIndicator*>(shown()), nullptr) << "a gun that names none shows the default";
    EXPECT_EQ(Hud().bullets->ChildCount(), 1);
}

TEST_F(HudTest, LeavingOneLevelThroughPauseTwiceInARowAsksForTheInterstitial) {
    testsupport::EditRemote([](VorlixKitGameConfig& c) {
        c.interstitial_after_home_restarts = 2;
        c.interstitial_min_level = 0;
    });
    struct Exit {
        int level;  // index
        int exits;  // stored count after it
    } exits[] = {{4, 1}, {4, 2}, {5, 1}};
    UIPause::prevLvl = -1;
    for (const Exit& e : exits) {
        Var::SetLevel(e.level);
        engine::SceneManager::LoadScene("Gameplay");
        Step(2);
        Panel<UIGameplay>(UI::Gameplay).Pause();
        Step();
        Panel<UIPause>(UI::Pause).OnHome();
        EXPECT_EQ(Var::GetInt(Var::consecutive_exits), e.exits) << "level index " << e.level;
        EXPECT_EQ(Gameplay::IsInterstitialPlaying(), e.exits >= 2) << "level index " << e.level;
        EXPECT_FALSE(TimeScaleController::GamePaused());
        Seconds(1);
    }
}

TEST_F(HudTest, EveryPieceOfTheMenuLeavesWhenTheRunStarts) {
    // Level 30 of World_1 holds the missions bar, the story caption and the world's floor strip;
    // level 61 of World_4 its cave strip.
    struct Case {
        int level, world;
        const char* piece;  // a menu piece the save shows
    } cases[] = {{30, 1, "Inside"}, {61, 4, "CaveInside"}};
    for (const Case& c : cases) {
        Var::SetLevel(c.level - 1);
        Var::SetWorld(c.world);
        Var::SetInt(Var::latest_new_world, c.world);  // the new-world banner was seen
        engine::SceneManager::LoadScene("Gameplay");
        Seconds(0.5f);  // ready
        UIGameplay& hud = Hud();
        engine::Transform& panel = hud.GetTransform();
        ASSERT_NE(panel.Find(c.piece), nullptr);
        EXPECT_TRUE(panel.Find(c.piece)->GetGameObject().ActiveSelf()) << c.piece << " is on the menu";
        if (c.level == 30) {
            EXPECT_TRUE(hud.missionProgressObj->ActiveSelf());
            EXPECT_TRUE(hud.storyText->ActiveSelf());
        }
        if (Shown(UI::Contracts)) Panel<UIPanel>(UI::Contracts).Hide();  // the new missions, seen
        Seconds(1.5f);  // the missions screen closes
        Tap(540, 700);  // on "TAP TO PLAY", clear of the missions bar
        Seconds(3);
        ASSERT_TRUE(hud.inGameplay);
        // What is left in view is the HUD's: the pips, the pause button, the ammo.
        const engine::Transform* kept[] = {hud.stages->GetTransform().Parent(), &hud.pause->GetTransform(),
                                           &hud.bullets->GetTransform()};
        const auto screen = engine::RectTransform::Of(&panel)->WorldCorners();
        for (engine::Graphic* g : hud.GetGameObject().GetComponentsInChildren<engine::Graphic>()) {
            if (!g->IsActiveAndEnabled() || g->DrawColor().a < 0.01f) continue;
            if (std::any_of(std::begin(kept), std::end(kept), [&](const engine::Transform* k) {
                    return k && (&g->GetTransform() == k || g->GetTransform().IsChildOf(*k));
                }))
                continue;
            const auto at = g->Rect()->WorldCorners();
            constexpr float e = 1;  // a piece that only touches an edge is off
            const bool onScreen = at[2].x > screen[0].x + e && at[0].x < screen[2].x - e && at[2].y > screen[0].y + e &&
                                  at[0].y < screen[2].y - e;
            EXPECT_FALSE(onScreen) << "level " << c.level << ": " << g->GetGameObject().Name()
                                   << " of the menu is still on screen during the run";
        }
    }
}

TEST_F(HudTest, ARisingTextWithAClearOutlineReadsOverItsDarkShadow) {
    // As the hero's "PEW": white, with a clear outline.
    Ui().ShowFloatingText("PEW", {0, 1, 0}, engine::Color{1, 1, 1, 1}, engine::Color{0, 0, 0, 0}, 0.2f);
    FloatingText* shown = nullptr;
    for (FloatingText* t : Ui().texts)
        if (t->GetGameObject().ActiveSelf() && t->_text->text == "PEW") shown = t;
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->_shadow.Get(), nullptr) << "the scene's rising texts have their shadow";
    const engine::Text& shadow = *shown->_shadow;
    EXPECT_EQ(shadow.text, "PEW");
    EXPECT_GT(shadow.color.a, 0.5f);
    EXPECT_LT(shadow.color.r + shadow.color.g + shadow.color.b, 0.5f) << "dark under the white text";
    Seconds(0.3f);
    const engine::Vector2 label = shown->_text->Rect()->AnchoredPosition(), under = shadow.Rect()->AnchoredPosition();
    EXPECT_GT(label.y, 50) << "risen";
    EXPECT_NEAR(under.y, label.y + FloatingText::kShadowOffset.y, 1e-3) << "the shadow rises with it";
}

}  // namespace

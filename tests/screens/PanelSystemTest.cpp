// The panel system over a small canvas: registration, show and hide with the screen event and the
// home glint, the one-shot close callbacks, missing ids, the back-key stack and the pooled texts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "game/Game.h"
#include "screens/BackButton.h"
#include "screens/BackButtonHandler.h"
#include "screens/FloatingText.h"
#include "screens/UIController.h"
#include "screens/UIHeader.h"
#include "screens/UIPanel.h"

namespace {

// A canvas with the home panel, two panels with back buttons (A presses its Close button, B has
// nothing to press), a header and a pool of three floating texts.
const char* kCanvas = R"({
  "name": "Canvas", "transform": {"type": "RectTransform"},
  "components": [{"type": "Canvas"}, {"type": "UIController", "menuBlik": "Blik"}, {"type": "BackButtonHandler"}],
  "children": [
    {"name": "Blik"},
    {"name": "Home", "transform": {"type": "RectTransform"}, "components": [{"type": "UIPanel", "uiType": 1}]},
    {"name": "A", "active": false, "transform": {"type": "RectTransform"},
     "components": [{"type": "UIPanel", "uiType": 10}, {"type": "BackButton", "buttonToCall": "A/Close"}],
     "children": [{"name": "Close", "transform": {"type": "RectTransform"},
                   "components": [{"type": "Image"}, {"type": "Button"}]}]},
    {"name": "B", "active": false, "transform": {"type": "RectTransform"},
     "components": [{"type": "UIPanel", "uiType": 11}, {"type": "BackButton"}]},
    {"name": "Header", "transform": {"type": "RectTransform"}, "components": [{"type": "UIHeader", "headerType": 0}]},
    {"name": "Texts", "transform": {"type": "RectTransform"}, "children": [
      {"name": "T0", "transform": {"type": "RectTransform"}, "components": [{"type": "FloatingText", "_text": "Texts/T0/Text"}],
       "children": [{"name": "Text", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]},
      {"name": "T1", "transform": {"type": "RectTransform"}, "components": [{"type": "FloatingText", "_text": "Texts/T1/Text"}],
       "children": [{"name": "Text", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]},
      {"name": "T2", "transform": {"type": "RectTransform"}, "components": [{"type": "FloatingText", "_text": "Texts/T2/Text"}],
       "children": [{"name": "Text", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]}
    ]}
  ]})";

// Builds the canvas above afresh for each test, without a scene file. In its data, panel type 10
// is UI::Settings on object A and type 11 is UI::Pause on object B; both start switched off.
class PanelSystemTest : public testing::Test {
protected:
    void SetUp() override {
        // The canvas data names its components as text, so their types have to be registered
        // before the template is instantiated. The Sdk is started first as well, because showing a
        // panel sends it a screen event.
        engine::RegisterUIComponents();
        game::RegisterComponents();
        engine::Sdk::Start({});
        auto canvas = engine::Template::FromJson(engine::Json::parse(kCanvas), "test canvas");
        ASSERT_TRUE(canvas);
        root_ = engine::Instantiate(canvas);
        ui_ = UIController::Instance();
        ASSERT_TRUE(ui_);
        Step();
    }
    // Shutting the Sdk down after each test and starting it in SetUp lets the event checks expect
    // exact lists. TearDown runs before the fixture's members are destroyed, so engine_ is still
    // alive here.
    void TearDown() override { engine::Sdk::Shutdown(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60);
    }
    // By path under the canvas, active or not.
    engine::GameObject& Obj(std::string_view path) const {
        engine::Transform* t = root_->GetTransform().Find(path);
        // A fatal assertion is not allowed in a function that returns a value, so this one only
        // reports the path that was not found.
        EXPECT_TRUE(t) << path;
        return t->GetGameObject();
    }
    bool Blik() const { return Obj("Blik").ActiveSelf(); }
    std::vector<std::string> Screens() const {
        std::vector<std::string> names;
        // Other kinds of event are passed over; the names keep the order in which the events were
        // recorded.
        for (const auto& e : engine::Sdk::Instance().Analytics().Events())
            if (e.kind == "screen") names.push_back(e.name);
        return names;
    }
    void PressBack() {
        // The key press is only noted here and answered during the frame that follows, so both
        // belong together.
        engine::Input::BackKeyPressed();
        Step();
    }

    engine::Engine engine_;
    engine::GameObject* root_ = nullptr;
    UIController* ui_ = nullptr;
};

// A and B are inactive in the data and must be found all the same. The texts are active there, so
// their being off here shows that starting up hides them until they are used.
TEST_F(PanelSystemTest, RegistersEveryPanelHeaderAndTextActiveOrNot) {
    EXPECT_EQ(ui_->panels.size(), 3u);
    EXPECT_NE(ui_->GetPanel<UIPanel>(UI::Settings), nullptr);
    EXPECT_EQ(ui_->GetHeader(Headers::Money)->GetGameObject().Name(), "Header");
    ASSERT_EQ(ui_->texts.size(), 3u);
    for (FloatingText* t : ui_->texts) EXPECT_FALSE(t->GetGameObject().ActiveSelf());
}

TEST_F(PanelSystemTest, AHeaderTheSceneLacksIsLoggedAndNull) {
    engine::LogCapture log;
    EXPECT_EQ(ui_->GetHeader(Headers::BossEntrance), nullptr);
    EXPECT_TRUE(log.Contains("Missing header BossEntrance", engine::LogLevel::Error)) << log.Text();
}

// The glint is on exactly when no panel but home is open, and it is worked out again after each
// change. Hiding Settings leaves it off because of Pause; hiding Pause brings it back. Screen
// events come from showing alone: the two hides add none.
TEST_F(PanelSystemTest, ShowAndHideMoveTheGlintAndSendTheScreenEvent) {
    ui_->Show(UI::Settings);
    EXPECT_TRUE(Obj("A").ActiveSelf());
    EXPECT_FALSE(Blik()) << "a screen over the home menu switches the glint off";
    ui_->Show(UI::Pause);
    ui_->Hide(UI::Settings);
    EXPECT_FALSE(Blik()) << "Pause is still open";
    ui_->GetPanel<UIPanel>(UI::Pause)->Hide();  // the panel's own hide re-evaluates too
    EXPECT_TRUE(Blik());
    EXPECT_EQ(Screens(), (std::vector<std::string>{"settings", "pause"}));

    ui_->TryToShow(UI::Settings);
    ui_->TryToShow(UI::Settings);  // already open: no second Show
    // Two events from the first part plus one from the first TryToShow.
    EXPECT_EQ(Screens().size(), 3u);
}

// The controller may still hold an entry for a panel that has been destroyed. Such an entry has to
// read as null and be skipped when open panels are looked for, or the glint would stay off for
// good.
TEST_F(PanelSystemTest, ADestroyedPanelReadsAsMissingAndTheGlintSkipsIt) {
    ui_->Show(UI::Settings);
    ASSERT_FALSE(Blik());
    engine::Destroy(&Obj("A"));
    Step();  // destruction waits for the frame's end
    EXPECT_EQ(ui_->GetPanel<UIPanel>(UI::Settings), nullptr);
    ui_->OnPanelChange();
    EXPECT_TRUE(Blik()) << "no open panel is left";
}

// A missing id is logged by Show and by Hide, and GetPanel answers null for it. None of these
// calls may stop the controller from serving the panels it does have.
TEST_F(PanelSystemTest, UnregisteredIdIsLoggedAndTheGlintStillFollows) {
    ui_->Show(UI::Settings);
    Obj("A").SetActive(false);  // closed behind the controller's back
    engine::LogCapture log;
    ui_->Show(UI::Chest);
    EXPECT_TRUE(log.Contains("Missing UI Chest", engine::LogLevel::Error));
    EXPECT_TRUE(Blik()) << "Show re-evaluates the glint even for a missing id";

    ui_->Show(UI::Settings);
    EXPECT_EQ(ui_->ShowAndReturn(UI::Shop), nullptr);
    EXPECT_FALSE(Blik()) << "ShowAndReturn of a missing id skips the panel change";
    ui_->Hide(UI::Story);
    EXPECT_TRUE(log.Contains("Missing UI Story", engine::LogLevel::Error));
    EXPECT_EQ(ui_->GetPanel<UIPanel>(UI::Story), nullptr);
}

// Hide calls onClose while the panel is still active, deactivates it, then calls onClosed. Each
// callback serves one closing. The function that onClose stores in its own slot never runs, so the
// second Hide adds nothing and the list keeps two entries.
TEST_F(PanelSystemTest, CloseCallbacksRunOnceAroundTheDeactivation) {
    UIPanel* panel = ui_->ShowAndReturn(UI::Settings);
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> calls;
    panel->onClose = [&] {
        calls.push_back(panel->GetGameObject().ActiveSelf() ? "close while shown" : "close after");
        panel->onClose = [&] { calls.push_back("stored by onClose"); };
    };
    panel->onClosed = [&] { calls.push_back(panel->GetGameObject().ActiveSelf() ? "closed while shown" : "closed"); };
    ui_->Hide(UI::Settings);
    ui_->Hide(UI::Settings);
    EXPECT_EQ(calls, (std::vector<std::string>{"close while shown", "closed"}));
}

TEST_F(PanelSystemTest, BackKeyAnswersTheLastEnabledBackButton) {
    int pressed = 0;
    engine::Button& close = *Obj("A/Close").GetComponent<engine::Button>();
    close.onClick.AddListener([&] { ++pressed; });
    // The stack is shared and reached through the class, so sizes are compared with what it held
    // before these panels opened.
    const auto initial = BackButtonHandler::actions().size();

    ui_->Show(UI::Settings);  // A
    // B's BackButton names no button to call. It still sits on top of the stack, so the key stops
    // there and does not fall through to A's Close.
    ui_->Show(UI::Pause);     // B, on top: it swallows the key
    PressBack();
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(Obj("B").ActiveSelf());

    ui_->Hide(UI::Pause);
    close.SetInteractable(false);
    PressBack();
    EXPECT_EQ(pressed, 0) << "a non-interactable button is not pressed";
    // Hiding B took its action away, which leaves A's as the only one above the initial size. A
    // refused press must not use it up, or the key would be dead once the button works again.
    EXPECT_EQ(BackButtonHandler::actions().size(), initial + 1) << "and its action stays on the stack";

    close.SetInteractable(true);
    PressBack();
    EXPECT_EQ(pressed, 1);
    // The listener only counts and leaves A open, so this press finds the panel shown but its
    // action gone. Enabling the panel again, by the Hide and Show below, puts the action back.
    PressBack();
    EXPECT_EQ(pressed, 1) << "a successful press takes the action off until the panel is enabled again";

    ui_->Hide(UI::Settings);
    ui_->Show(UI::Settings);
    PressBack();
    EXPECT_EQ(pressed, 2);
}

TEST_F(PanelSystemTest, FloatingTextsTakeTurnsAndRiseOnUnscaledTime) {
    std::vector<engine::GameObject*> used;
    for (int i = 0; i < 4; ++i) {
        ui_->ShowFloatingText("+" + std::to_string(i), {100, 200, 0});
        for (FloatingText* t : ui_->texts)
            if (t->GetTransform().GetSiblingIndex() == 2) used.push_back(&t->GetGameObject());
    }
    ASSERT_EQ(used.size(), 4u);
    EXPECT_NE(used[0], used[1]);
    EXPECT_NE(used[1], used[2]);
    EXPECT_EQ(used[3], used[0]) << "the fourth call reuses the first text";

    FloatingText& text = *used[3]->GetComponent<FloatingText>();
    engine::Text& label = *text._text;
    EXPECT_EQ(label.text, "+3");
    engine::Time::SetTimeScale(0.1f);  // slow motion does not slow it
    // 45 frames of 1/60 s are half of the 1.5 s run. On the slowed game clock only 0.075 s would
    // have passed, and the text would hardly have moved. The alpha is still 1 here, so the fade
    // belongs to the second half.
    Step(45);                          // 0.75 s
    const float halfway = label.Rect()->AnchoredPosition().y;
    EXPECT_GT(halfway, 100) << "half the real time has passed (eased, so past half the way)";
    EXPECT_LT(halfway, FloatingText::kRise);
    EXPECT_NEAR(label.color.a, 1, 1e-4);
    // 45 + 46 = 91 frames, about 1.517 s, so the run is over by one frame. The text then switches
    // itself off and is free for its next turn.
    Step(46);  // past 1.5 s
    EXPECT_NEAR(label.Rect()->AnchoredPosition().y, FloatingText::kRise, 1e-3);
    EXPECT_NEAR(label.color.a, 0, 1e-4);
    EXPECT_FALSE(used[3]->ActiveSelf());
}

// The header is the fifth child of the canvas, index 4, and BringTo(5) makes it the last. Going
// back without an earlier move must leave it alone: treating the unset index as a real one would
// shift it among its siblings.
TEST_F(PanelSystemTest, HeaderGoesBackOnlyWhereItWasMovedFrom) {
    UIHeader& header = *ui_->GetHeader(Headers::Money);
    const int start = header.GetTransform().GetSiblingIndex();
    header.BringBackToLastSiblingIndex();
    EXPECT_EQ(header.GetTransform().GetSiblingIndex(), start) << "never moved: nothing happens";
    header.BringTo(5);
    EXPECT_EQ(header.GetTransform().GetSiblingIndex(), 5);
    header.BringBackToLastSiblingIndex();
    EXPECT_EQ(header.GetTransform().GetSiblingIndex(), start);
}

}  // namespace

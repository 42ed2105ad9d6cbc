/*
 * Feeds finger events, back key presses and JSON input scripts into the static Input interface and
 * checks what comes out once the engine has stepped. Input given between frames is delivered by
 * the next Step, so a test queues it, steps, and then reads either Input's own state or the lines
 * a Recording gathered from the three finger callbacks. Script tests go through Replay, which runs
 * a parsed script on a new Engine and returns those lines, to be compared with exact frame
 * numbers. Input and Screen are static state shared between tests, which is why the fixture and
 * some of the tests call Reset.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Every finger event as "frame kind finger x,y" plus what the finger says about itself.
class Recording {
public:
    // The callbacks capture this, so a Recording must stay where it was built while it is
    // subscribed; don't copy or move it.
    Recording() {
        subs_.push_back(Input::OnFingerDown.Subscribe([this](const Finger& f) { Note("down", f); }));
        subs_.push_back(Input::OnFingerHeld.Subscribe([this](const Finger& f) { Note("held", f); }));
        subs_.push_back(Input::OnFingerUp.Subscribe([this](const Finger& f) { Note("up", f); }));
    }
    std::vector<std::string> lines;
    std::vector<Finger> fingers;

private:
    void Note(const char* kind, const Finger& f) {
        std::ostringstream s;
        s << Time::FrameCount() << " " << kind << " " << f.index << " " << f.screenPosition.x << "," << f.screenPosition.y
          << (f.tap ? " tap" : "") << (f.swipe ? " swipe" : "") << (f.startedOverGui ? " gui" : "");
        lines.push_back(s.str());
        // Stores a copy, so a test can later ask what ScreenDelta or age was at the moment of that
        // event.
        fingers.push_back(f);
    }
    // Declared last, so it is destroyed before the two vectors the callbacks write to.
    std::vector<Subscription> subs_;
};

class InputTest : public ::testing::Test {
protected:
    // The engine member is already constructed when this body runs, so the reset has the last word
    // on the screen a test starts with.
    InputTest() { Screen::Reset(); }
    void Step(int frames = 1) {
        // One step is one frame at 60 a second: six steps make 0.1 s, and the first step of a new
        // engine is frame 1 in the recorded lines.
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60);
    }
    Engine engine;
};

TEST_F(InputTest, AFingerGoesDownIsHeldEveryFrameAndGoesUp) {
    Recording r;
    Input::FingerDown(0, {100, 200});
    // A new finger is reported twice in its first frame, down and then held. On release there is
    // an up without a held, so four frames give five events.
    Step();
    Input::FingerMove(0, {110, 195});
    Step();
    Step();
    Input::FingerUp(0, {120, 190});
    Step();
    Step();
    EXPECT_EQ(r.lines, (std::vector<std::string>{"1 down 0 100,200", "1 held 0 100,200", "2 held 0 110,195",
                                                 "3 held 0 110,195", "4 up 0 120,190 tap"}));
    // Indices count events, not frames: 2 is the held of frame 2, where the finger went from
    // 100,200 to 110,195. Index 3 is frame 3, without a new move, so the delta must fall back to
    // zero instead of keeping the last one.
    EXPECT_EQ(r.fingers[2].ScreenDelta(), Vector2(10, -5));
    EXPECT_EQ(r.fingers[3].ScreenDelta(), Vector2(0, 0));
    // Down in frame 1 and up in frame 4 are three frames apart, hence 3/60 s.
    EXPECT_NEAR(r.fingers[4].age, 3.0f / 60, 1e-5f);
    EXPECT_TRUE(Input::Fingers().empty());  // the released finger is gone the frame after
}

TEST_F(InputTest, TapsAndSwipesAreToldApartByTimeAndDistance) {
    struct Case {
        int frames;    // between down and up
        float moveX;   // pixels
        float dpi;
        bool tap, swipe;
    } cases[] = {
        {0, 0, 160, true, false},    // down and up in one frame
        {6, 20, 160, true, false},   // 0.1 s, a small wobble
        {6, 80, 160, false, true},   // 0.1 s across the screen
        {6, 80, 320, true, false},   // the same pixels are half as far on a denser screen
        {30, 0, 160, false, false},  // 0.5 s: a hold
    };
    for (const Case& c : cases) {
        Screen::SetDpi(c.dpi);
        // A new Recording per case, so back() below can't pick up an event from the case before.
        Recording r;
        Input::FingerDown(0, {500, 500});
        // With 0 frames, down and up are both queued before the same Step, and the release must
        // still come out as an event of its own.
        if (c.frames > 0) Step(c.frames);
        Input::FingerUp(0, {500 + c.moveX, 500});
        Step();
        ASSERT_FALSE(r.fingers.empty());
        const Finger& up = r.fingers.back();
        EXPECT_TRUE(up.up);
        EXPECT_EQ(up.tap, c.tap) << c.frames << " frames, " << c.moveX << " px at " << c.dpi << " dpi";
        EXPECT_EQ(up.swipe, c.swipe) << c.frames << " frames, " << c.moveX << " px at " << c.dpi << " dpi";
    }
    // The last case leaves the screen at 160 dpi, so the denser screen is set again here. Its
    // factor of 0.5 turns 80 pixels into 40, which is why the same move is a swipe at 160 dpi and
    // a tap at 320.
    Screen::SetDpi(320);
    EXPECT_FLOAT_EQ(Input::ScalingFactor(), 0.5f);
    EXPECT_FLOAT_EQ(Input::ScreenFactor(), 1.0f / 1080);
}

TEST_F(InputTest, AFingerThatStartsOverAButtonIsOverTheInterface) {
    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& button = GameObject::CreateWith<RectTransform>("Button", &canvas.GetTransform());
    // The cast holds because CreateWith<RectTransform> gave the object that type of transform.
    static_cast<RectTransform&>(button.GetTransform()).SetSizeDelta({300, 120});
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    // The interface gets a frame of its own before the fingers arrive, so the first down below is
    // recorded in frame 2.
    Step();

    Recording r;
    Input::FingerDown(0, {540, 960});  // the button, in the middle of the screen
    Input::FingerDown(1, {100, 100});  // empty canvas
    Step();
    Input::FingerMove(0, {100, 300});  // off the button: it still started over it
    Step();
    // An ASSERT, because the lines below index both fingers and must not run on a shorter list.
    ASSERT_EQ(Input::Fingers().size(), 2u);
    // startedOverGui is settled at the down and survives the move; IsOverGui follows the current
    // position. Finger 1 shows that a bare canvas, without a graphic under the finger, doesn't
    // count as interface.
    EXPECT_TRUE(Input::Fingers()[0].startedOverGui);
    EXPECT_FALSE(Input::Fingers()[0].IsOverGui());
    EXPECT_FALSE(Input::Fingers()[1].startedOverGui);
    EXPECT_EQ(r.lines.front(), "2 down 0 540,960 gui");
}

TEST_F(InputTest, TheBackKeyIsDownForOneFrame) {
    EXPECT_FALSE(Input::GetBackKeyDown());
    Input::BackKeyPressed();
    EXPECT_FALSE(Input::GetBackKeyDown());  // reported between frames, seen in the next one
    Step();
    EXPECT_TRUE(Input::GetBackKeyDown());
    Step();
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_FALSE(Input::Gyro().available);
}

TEST(InputScriptTest, BadScriptsAreRefusedWithTheEventAndTheReason) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"[{\"t\": 1, \"kind\": \"tap\"", "not valid JSON"},
        {"{\"t\": 1}", "a list of events"},
        {"[{\"t\": 1, \"kind\": \"tap\", \"x\": 1, \"y\": 2}, {\"t\": 2, \"kind\": \"jump\", \"x\": 1, \"y\": 2}]",
         "event 2: unknown kind 'jump'"},
        {"[{\"kind\": \"down\", \"x\": 1, \"y\": 2}]", "event 1: \"t\" is missing"},
        {"[{\"t\": 1, \"kind\": \"tap\", \"x\": \"left\", \"y\": 2}]", "\"x\" must be a number"},
        {"[{\"t\": 1, \"kind\": \"hold\", \"x\": 1, \"y\": 2, \"duration\": -1}]", "must not be negative"},
        {"[3]", "event 1: expected an object"},
        {"[{\"t\": 1, \"kind\": \"aim\", \"y\": 2}]", "event 1: \"x\" is missing"},
    };
    // One bad event refuses the whole script: in the "jump" case the first event is valid, yet
    // Parse returns null. Events are numbered from 1 in the message.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(InputScript::Parse(c.text, "test.json", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // rfind with position 0 can match at the start alone, so this checks that the message
        // begins with the script's name.
        EXPECT_EQ(error.rfind("script test.json: ", 0), 0u) << error;
    }
}

// The new Engine restarts the frame count, so two replays can be compared line by line. The
// Recording is subscribed before Play so that it misses no event, and is destroyed before the
// Engine.
std::vector<std::string> Replay(const std::shared_ptr<const InputScript>& script, int frames) {
    Engine engine;
    Recording r;
    Input::Play(script);
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60);
    return r.lines;
}

TEST(InputScriptTest, AReplayIsFrameExactAndTheSameEveryTime) {
    std::string error;
    auto script = InputScript::Parse(R"([
        {"t": 0.5, "kind": "tap", "x": 540, "y": 960},
        {"t": 1.0, "kind": "hold", "x": 100, "y": 300, "duration": 0.1},
        {"t": 1.05, "kind": "down", "finger": 1, "x": 700, "y": 700},
        {"t": 1.1, "kind": "up", "finger": 1}
    ])", "test.json", error);
    ASSERT_TRUE(script) << error;
    // 80 frames reach past the last release, at 1.1 s or frame 66.
    const auto first = Replay(script, 80);
    const auto second = Replay(script, 80);
    EXPECT_EQ(first, second);
    // 60 frames a second: t = 0.5 s is frame 30; the tap lifts 0.05 s (3 frames) later.
    const std::vector<std::string> expected = {
        "30 down 0 540,960", "30 held 0 540,960", "31 held 0 540,960", "32 held 0 540,960", "33 up 0 540,960 tap",
        "60 down 0 100,300", "60 held 0 100,300", "61 held 0 100,300", "62 held 0 100,300", "63 down 1 700,700",
        "63 held 0 100,300", "63 held 1 700,700", "64 held 0 100,300", "64 held 1 700,700", "65 held 0 100,300",
        "65 held 1 700,700", "66 up 0 100,300 tap",
        "66 up 1 700,700 tap"};
    EXPECT_EQ(first, expected);
}

// An aim taps where the hint says, or where the script says without one; a skipped aim lifts
// nothing, and the same finger's next aim goes down as usual. A menu tap asks the hint as such.
TEST(InputScriptTest, AnAimTapsAtTheHintsPointOrIsSkippedWhole) {
    std::string error;
    auto script = InputScript::Parse(R"([
        {"t": 0.5, "kind": "aim", "x": 540, "y": 960},
        {"t": 1.0, "kind": "aim", "x": 540, "y": 600},
        {"t": 1.5, "kind": "menu", "x": 100, "y": 200, "duration": 0.1}
    ])", "test.json", error);
    ASSERT_TRUE(script) << error;
    // No hint is set yet, so the script's own points are used. An aim lifts after three frames
    // like a tap; the menu event has its own duration, 0.1 s, and lifts six frames after frame 90.
    EXPECT_EQ(Replay(script, 100), (std::vector<std::string>{"30 down 0 540,960", "30 held 0 540,960",
        "31 held 0 540,960", "32 held 0 540,960", "33 up 0 540,960 tap", "60 down 0 540,600", "60 held 0 540,600",
        "61 held 0 540,600", "62 held 0 540,600", "63 up 0 540,600 tap", "90 down 0 100,200", "90 held 0 100,200",
        "91 held 0 100,200", "92 held 0 100,200", "93 held 0 100,200", "94 held 0 100,200", "95 held 0 100,200",
        "96 up 0 100,200 tap"}));

    std::vector<Vector2> asked;
    std::vector<bool> menus;
    // The hint holds references to asked and menus, so it must not be called after this test ends;
    // Reset follows directly after the replay.
    Input::SetAimHint([&](Vector2 fallback, bool menuOnly) -> std::optional<Vector2> {
        asked.push_back(fallback);
        menus.push_back(menuOnly);
        // Skips the second aim, the only one with y 600. That is why no line for frames 60 to 63
        // is expected below.
        if (fallback.y == 600) return std::nullopt;
        return Vector2(10, 20);
    });
    const auto aimed = Replay(script, 100);
    Input::Reset();
    EXPECT_EQ(aimed, (std::vector<std::string>{"30 down 0 10,20", "30 held 0 10,20", "31 held 0 10,20",
        "32 held 0 10,20", "33 up 0 10,20 tap", "90 down 0 10,20", "90 held 0 10,20", "91 held 0 10,20",
        "92 held 0 10,20", "93 held 0 10,20", "94 held 0 10,20", "95 held 0 10,20", "96 up 0 10,20 tap"}));
    // The hint is asked once per event, with the point from the script, and also for the aim it
    // then skips.
    EXPECT_EQ(asked, (std::vector<Vector2>{{540, 960}, {540, 600}, {100, 200}}));
    EXPECT_EQ(menus, (std::vector<bool>{false, false, true}));
}

// Scripts are written for the 1080x1920 screen; a smaller or wider window gets the same spots.
TEST(InputScriptTest, PositionsAreScaledFromTheReferenceScreenToTheRunningOne) {
    std::string error;
    auto script = InputScript::Parse(R"([{"t": 0, "kind": "down", "x": 540, "y": 480},
        {"t": 0.1, "kind": "up"}])", "test.json", error);
    ASSERT_TRUE(script) << error;
    // The axes scale separately: at 1920x1080, x is 540 * 1920 / 1080 = 960 and y is 480 * 1080 /
    // 1920 = 270. An event at t = 0 shows up in frame 1, the first one stepped.
    struct Case { int width, height; const char* down; const char* up; } cases[] = {
        {1080, 1920, "1 down 0 540,480", "6 up 0 540,480 tap"},
        {540, 960, "1 down 0 270,240", "6 up 0 270,240 tap"},
        {1920, 1080, "1 down 0 960,270", "6 up 0 960,270 tap"},
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        const auto lines = Replay(script, 10);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.down) << c.width << "x" << c.height;
        EXPECT_EQ(lines.back(), c.up) << c.width << "x" << c.height;
    }
    // These tests have no fixture to restore the screen, so the last case's resolution is undone
    // here.
    Screen::Reset();
}

}  // namespace
}  // namespace engine

/*
 * Simulated finger input goes through the event system here, and the tests check which elements it
 * reached. Recorder components append to one shared log, which the fixture empties before a test
 * and a test empties again where it needs a fresh start. The Input calls only set the finger's
 * state and the following Step runs the frame that dispatches it, so the two must alternate.
 * Elements are placed around the centre of a 1080x1920 canvas, and among siblings the later one
 * lies on top. Button and Toggle are checked through their listeners and looks instead of the log.
 */
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"

namespace engine::testing {
namespace {

// Shared by all recorders, so it also keeps the order of events between different objects. It
// outlives each fixture, which is why the constructor clears it.
std::vector<std::string> g_events;

// Record the pointer events they get as "Name:kind" (drags with their movement).

struct PressRecorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    // The name is copied into the entry, so the log can still be compared after the object is
    // destroyed.
    void Note(const std::string& kind) { g_events.push_back(GetGameObject().Name() + ":" + kind); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
};

struct DragRecorder : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void Note(const std::string& kind) { g_events.push_back(GetGameObject().Name() + ":" + kind); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    // The casts cut toward zero, so the log shows whole numbers only; the drag test moves by whole
    // pixels and loses nothing.
    void OnDrag(PointerEventData& d) override { Note("drag " + std::to_string(int(d.delta.x)) + "," + std::to_string(int(d.delta.y))); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

class PointerEventTest : public UiTest {
protected:
    // The test framework builds a new fixture for each test, so each starts with an empty log and
    // its own canvas.
    PointerEventTest() {
        g_events.clear();
        canvas = &MakeCanvas();
    }
    Transform& Root() { return canvas->GetTransform(); }
    // The position is an offset from the parent's centre, so {0, 0} under the root is hit by a tap
    // at Centre().
    PressRecorder& Target(std::string_view name, Transform& parent, Vector2 at, Vector2 size) {
        return MakeImage(name, parent, at, size).GetGameObject().AddComponent<PressRecorder>();
    }
    // One tap at a screen point, each transition in its own frame.
    void Tap(Vector2 p) {
        Input::FingerDown(0, p);
        Step();
        Input::FingerUp(0, p);
        Step();
    }
    static Vector2 Centre() { return {540, 960}; }

    Canvas* canvas = nullptr;
};

TEST_F(PointerEventTest, TheTopmostTargetTakesThePress) {
    Target("Back", Root(), {0, 0}, {400, 400});
    // Back spans x 340 to 740 and Front, shifted by 100, spans 440 to 840, so the centre at 540
    // lies on both.
    PressRecorder& front = Target("Front", Root(), {100, 0}, {400, 400});
    Tap(Centre());
    EXPECT_EQ(g_events, (std::vector<std::string>{"Front:down", "Front:up", "Front:click"}));

    // Where only the back one lies, it gets it; moved last, it draws and takes presses on top.
    g_events.clear();
    // x is 540 - 180 = 360: inside Back, which starts at 340, and left of Front, which starts at
    // 440.
    Tap(Centre() + Vector2(-180, 0));
    EXPECT_EQ(g_events, (std::vector<std::string>{"Back:down", "Back:up", "Back:click"}));
    g_events.clear();
    // First among the siblings means drawn first, so Front now lies under Back without having
    // moved on the screen.
    front.GetTransform().SetAsFirstSibling();
    Tap(Centre());
    EXPECT_EQ(g_events, (std::vector<std::string>{"Back:down", "Back:up", "Back:click"}));

    // Outside every element nothing happens and the point is not over the interface.
    g_events.clear();
    Tap({10, 10});
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(EventSystem::IsPointerOverUI({10, 10}));
}

TEST_F(PointerEventTest, GroupsThatBlockNoRaycastsLetPressesThrough) {
    Target("Button", Root(), {0, 0}, {400, 400});
    // Anchors from corner to corner with no extra size stretch the overlay over the whole canvas,
    // so its centre is the screen's centre too.
    RectTransform& overlay = MakeRect("Overlay", Root(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    CanvasGroup& group = overlay.GetGameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    Target("Cover", overlay, {0, 0}, {1000, 1000});
    Tap(Centre());
    EXPECT_EQ(g_events, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));

    // A nested group cannot block again unless it ignores its parents.
    auto& inner = Rect(overlay.GetChild(0)->GetGameObject()).GetGameObject().AddComponent<CanvasGroup>();
    g_events.clear();
    Tap(Centre());
    EXPECT_EQ(g_events.front(), "Button:down");
    // Cut off from the overlay's group, the inner group's own blocking setting counts, and Cover
    // takes the press again.
    inner.ignoreParentGroups = true;
    g_events.clear();
    Tap(Centre());
    EXPECT_EQ(g_events.front(), "Cover:down");

    // Alphas multiply down the tree, up to a group that ignores its parents.
    Image& cover = *overlay.GetChild(0)->GetGameObject().GetComponent<Image>();
    cover.color.a = 0.8f;
    group.alpha = 0.5f;
    inner.alpha = 0.5f;
    // The inner group ignores its parents here, so only its own alpha counts: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(cover.DrawColor().a, 0.4f);
    inner.ignoreParentGroups = false;
    // With the parents counted again, both groups apply: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(cover.DrawColor().a, 0.2f);
}

TEST_F(PointerEventTest, PressesReachACanvasInFrontOfACamera) {
    GameObject& cameraObject = GameObject::Create("UI Camera");
    cameraObject.SetTag("UICamera");
    // A moved and turned camera makes the hit depend on a real conversion through it; at the
    // origin, mixed-up spaces could pass unnoticed.
    cameraObject.GetTransform().SetPositionAndRotation({5, -3, 2}, Quaternions::Euler(10, 30, 0));
    cameraObject.AddComponent<Camera>();  // perspective
    GameObject& world = GameObject::CreateWith<RectTransform>("Camera Canvas");
    Canvas& c = world.AddComponent<Canvas>();
    c.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    c.planeDistance = 20;
    c.sortingOrder = 1;
    // Places the canvas from the mode and distance set above, so those have to be assigned first.
    c.UpdatePlacement();
    Target("Far", world.GetTransform(), {200, 300}, {100, 100});
    // Far covers offsets 150 to 250 across and 250 to 350 up, so (220, 280) is inside but off its
    // centre, while the later tap at the centre misses it.
    Tap(Centre() + Vector2(220, 280));
    EXPECT_EQ(g_events, (std::vector<std::string>{"Far:down", "Far:up", "Far:click"}));
    g_events.clear();
    Tap(Centre());
    EXPECT_TRUE(g_events.empty());
}

TEST_F(PointerEventTest, ABlockingImageStopsTheElementsBelow) {
    Target("Button", Root(), {0, 0}, {400, 400});
    Image& blocker = MakeImage("Blocker", Root(), {0, 0}, {200, 200});  // no handlers of its own
    Tap(Centre());
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(Centre()));
    // Around the blocker the button is reached; a blocker that is no raycast target stops nothing.
    Tap(Centre() + Vector2(150, 0));
    // Three events are the down, up and click of one tap. The log needed no clearing before it, as
    // the blocked tap left it empty. An offset of 150 is past the blocker's edge at 100 and within
    // the button's at 200.
    EXPECT_EQ(g_events.size(), 3u);
    g_events.clear();
    blocker.raycastTarget = false;
    Tap(Centre());
    EXPECT_EQ(g_events.size(), 3u);
}

TEST_F(PointerEventTest, ARectMaskClipsHitsToItsRectangle) {
    RectTransform& viewport = MakeRect("Viewport", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    viewport.GetGameObject().AddComponent<RectMask>();
    Target("Row", viewport, {0, 0}, {600, 100});  // sticks out of the viewport on both sides
    // The mask reaches 100 to each side and the row 300, so 90 is inside both, while 200 below is
    // on the row alone.
    Tap(Centre() + Vector2(90, 0));
    EXPECT_EQ(g_events.size(), 3u);
    g_events.clear();
    Tap(Centre() + Vector2(200, 0));  // on the row, outside the mask
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(EventSystem::IsPointerOverUI(Centre() + Vector2(200, 0)));
}

TEST_F(PointerEventTest, DraggingBeginsOnlyPastTheThresholdAndCancelsThePressBelow) {
    // The drag handler sits on the parent and the press handler on its child, so one finger can
    // serve both: the item gets the press and the list above it gets the drag.
    MakeImage("List", Root(), {0, 0}, {800, 800}).GetGameObject().AddComponent<DragRecorder>();
    RectTransform& list = Rect(*GameObject::Find("Canvas/List"));
    MakeImage("Item", list, {0, 0}, {200, 100}).GetGameObject().AddComponent<PressRecorder>();
    // The moves below are chosen around this value, 5 short of it and 12 past it, so another
    // threshold would make the rest meaningless.
    ASSERT_EQ(EventSystem::DragThreshold(), 10);

    Input::FingerDown(0, Centre());
    Step();
    Input::FingerMove(0, Centre() + Vector2(5, 0));  // within the threshold: still a press
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Item:down"}));
    // Crossing the threshold gives the begin, the item's up and the first drag in one frame. That
    // drag carries the step since the last frame, 12 - 5 = 7, not the full 12.
    Input::FingerMove(0, Centre() + Vector2(12, 0));
    Step();
    Input::FingerMove(0, Centre() + Vector2(30, 4));
    Step();
    // Released where the last move ended, so no further drag comes before the end.
    Input::FingerUp(0, Centre() + Vector2(30, 4));
    Step();
    // The list took the drag, so the item's press ended without a click.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Item:down", "List:begin", "Item:up", "List:drag 7,0", "List:drag 18,4",
                                                  "List:end"}));

    // A short wobble stays a click.
    g_events.clear();
    Input::FingerDown(0, Centre());
    Step();
    // About 4.2 pixels in length, under the threshold of 10.
    Input::FingerMove(0, Centre() + Vector2(3, 3));
    Step();
    Input::FingerUp(0, Centre() + Vector2(3, 3));
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Item:down", "Item:up", "Item:click"}));
}

TEST_F(PointerEventTest, AButtonClicksOnlyWhenInteractableAndTintsWhilePressed) {
    Image& image = MakeImage("Button", Root(), {0, 0}, {300, 100});
    Button& button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    // The listener holds a reference to the local counter; the id is what removes it again at the
    // end.
    const int id = button.onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(button.onClick.Count(), 1);

    Input::FingerDown(0, Centre());
    Step();
    EXPECT_EQ(image.Tint(), button.colors.pressedColor);
    Input::FingerUp(0, Centre());
    Step();
    EXPECT_EQ(image.Tint(), button.colors.normalColor);
    EXPECT_EQ(clicks, 1);

    // Released off the button: no click.
    Input::FingerDown(0, Centre());
    Step();
    // The press began on the button, but this point is far outside its rectangle, so the release
    // restores nothing countable.
    Input::FingerUp(0, {10, 10});
    Step();
    EXPECT_EQ(clicks, 1);

    // Its own flag and a canvas group above that is not interactable stop it, each showing the
    // disabled tint at once; so does removing the listener.
    button.SetInteractable(false);
    EXPECT_EQ(image.Tint(), button.colors.disabledColor);
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    EXPECT_EQ(image.Tint(), button.colors.normalColor);
    // The group sits on the canvas object, so the button is disabled from an ancestor while its
    // own flag stays true.
    CanvasGroup& group = canvas->GetGameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_EQ(image.Tint(), button.colors.disabledColor);
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    group.SetInteractable(true);
    EXPECT_EQ(image.Tint(), button.colors.normalColor);
    Tap(Centre());
    EXPECT_EQ(clicks, 2);
    button.onClick.RemoveListener(id);
    Tap(Centre());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button.onClick.Count(), 0);
}

TEST_F(PointerEventTest, AnElementDestroyedWhilePressedGetsNothingMore) {
    PressRecorder& doomed = Target("Doomed", Root(), {0, 0}, {400, 400});
    Input::FingerDown(0, Centre());
    Step();
    // The reference is dead once the object is gone, so it is not used after this; the Step lets
    // the destruction take effect before the finger lifts.
    Destroy(&doomed.GetGameObject());
    Step();
    Input::FingerUp(0, Centre());
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Doomed:down"}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(Centre()));
}

TEST_F(PointerEventTest, AToggleFlipsAndShowsItsMark) {
    Image& box = MakeImage("Toggle", Root(), {0, 0}, {100, 100});
    Image& mark = MakeImage("Mark", box.GetTransform(), {0, 0}, {80, 80});
    // The mark covers the point being tapped, so it is taken out of hit testing and the press
    // lands on the box.
    mark.raycastTarget = false;
    Toggle& toggle = box.GetGameObject().AddComponent<Toggle>();
    toggle.graphic = Ref<Graphic>(&mark);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Tap(Centre());
    // The toggle starts switched on, so the first tap turns it off and the second on again.
    EXPECT_FALSE(toggle.isOn);
    EXPECT_EQ(mark.FadeAlpha(), 0);
    Tap(Centre());
    // This changes the state without calling the listener, so the list below holds only the two
    // taps.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine::testing

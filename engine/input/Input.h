#pragma once
// Fingers, the back key and the gyroscope.
//
// The platform (the window's mouse and keys, or a script replay) reports raw transitions through
// FingerDown/FingerMove/FingerUp and BackKeyPressed at any time; they take effect, in the order
// they came, in the next frame's input phase. Per frame the input then raises, for each finger:
// OnFingerDown in the frame it went down, OnFingerHeld in every frame it is down at the end of the
// input phase (its first frame included), and OnFingerUp in the frame it went up. The interface's
// pointer events are delivered first, as the transitions are applied.
//
// Screen positions are pixels from the bottom-left corner (see Screen).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class InputScript;

struct Finger {
    int index = 0;                // 0 is the mouse on the desktop
    bool isDown = false;          // down at the end of this frame's input phase
    bool down = false;            // went down this frame
    bool up = false;              // went up this frame
    bool startedOverGui = false;  // it went down over an interface element that takes pointers
    bool tap = false;             // went up this frame, quickly and without moving far
    bool swipe = false;           // went up this frame, quickly and after moving far
    float age = 0;                // unscaled seconds since it went down
    Vector2 screenPosition{0, 0};
    Vector2 startScreenPosition{0, 0};
    Vector2 lastScreenPosition{0, 0};  // at the end of the previous frame

    Vector2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
    Vector2 ScaledDelta() const;                // ScreenDelta x Input::ScalingFactor()
    Vector2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }
    bool IsOverGui() const;                     // over an interface element now
};

struct Gyroscope {
    bool available = false;  // the desktop has none
    bool enabled = false;
    Quaternion attitude = Quaternions::Identity;
    Vector3 rotationRateUnbiased{0, 0, 0};  // radians per second
};

// The desktop keys the game reads besides the back key (debug tools).
enum class KeyCode { Z, LeftShift, S };

class Input {
public:
    // ---- what the platform reports ----
    static void FingerDown(int finger, const Vector2& screen);
    static void FingerMove(int finger, const Vector2& screen);
    static void FingerUp(int finger, const Vector2& screen);
    static void BackKeyPressed();
    static void KeyPressed(KeyCode key);
    static void KeyReleased(KeyCode key);
    // Replays a script from the next frame on (its times count from the start of the run).
    static void Play(std::shared_ptr<const InputScript> script);
    // Where a script's "aim" and "menu" taps land: given the script's own point (on the running
    // screen) and whether the tap is a menu tap, the screen point to tap, or nullopt to skip that
    // tap (its up too). None: the script's point. The game sets it; a new engine keeps it, Reset
    // forgets it.
    using AimHint = std::function<std::optional<Vector2>(Vector2 fallback, bool menuOnly)>;
    static void SetAimHint(AimHint hint);

    // ---- what the game reads ----
    static Event<const Finger&> OnFingerDown;
    static Event<const Finger&> OnFingerHeld;
    static Event<const Finger&> OnFingerUp;
    // Fingers down this frame, plus those that went up this frame, by index.
    static const std::vector<Finger>& Fingers();
    // The back key (Escape on the desktop) went down this frame.
    static bool GetBackKeyDown();
    // The key went down this frame / is held.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static Gyroscope& Gyro();

    // Tap and swipe: up within TapThreshold seconds; a swipe moved at least SwipeThreshold
    // scaled pixels from where it went down, a tap less.
    static inline float TapThreshold = 0.2f;
    static inline float SwipeThreshold = 50;
    // Pixels to reference-density pixels (reference density / screen density), and pixels to
    // fractions of the screen's shorter side.
    static float ScalingFactor();
    static float ScreenFactor();

    // The interface's side of the fingers (set by the interface when a canvas exists).
    class PointerRouter {
    public:
        virtual ~PointerRouter() = default;
        virtual bool IsOverUI(const Vector2& screen) = 0;
        virtual void Down(int finger, const Vector2& screen) = 0;
        virtual void Move(int finger, const Vector2& screen) = 0;
        virtual void Up(int finger, const Vector2& screen) = 0;
        virtual void Reset() = 0;
    };
    static void SetPointerRouter(PointerRouter* router);
    static bool IsOverGui(const Vector2& screen);

    // Forgets every finger, pending report and script (a new engine does this by itself).
    static void Reset();
    // The input phase; the engine runs it at the start of each frame.
    static void Update();

private:
    static void Attach();
};

}  // namespace engine

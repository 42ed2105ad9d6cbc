/*
 * Queues raw finger, key and back-key reports and turns them once per frame into finger state, tap
 * and swipe flags, and events. The static methods share one State object: reporting calls fill its
 * pending members, and Update consumes them. Update first ages the surviving fingers, then appends
 * the script's due reports to the same queue, applies the queue in order and raises the events.
 * Attach ties Update to the engine's input event and must run before a report is queued, because
 * it clears the queue when it hooks in.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct RawReport {
    enum Kind { Down, Move, Up } kind;
    int finger;
    Vector2 position;
};

struct State {
    std::vector<RawReport> pending;
    std::vector<Finger> fingers;
    bool backPending = false;
    bool backDown = false;
    std::set<KeyCode> keysPending, keysDown, keysHeld;
    Gyroscope gyro;
    std::shared_ptr<const InputScript> script;
    std::size_t scriptNext = 0;
    Input::AimHint aimHint;
    std::set<int> skippedAims;  // fingers whose aim the hint skipped: their up is dropped too
    Input::PointerRouter* router = nullptr;
    Subscription hook;
};

State& S() {
    static State state;
    return state;
}

// The result points into the vector, so adding, erasing or sorting fingers invalidates it.
Finger* Find(int index) {
    for (Finger& f : S().fingers)
        if (f.index == index) return &f;
    return nullptr;
}

void Apply(const RawReport& r) {
    State& s = S();
    Finger* f = Find(r.finger);
    switch (r.kind) {
        case RawReport::Down: {
            if (f && f->isDown) {
                Log::Warning("Input: finger ", r.finger, " went down while already down; ignored");
                return;
            }
            // A finger that went up earlier in the same batch is still listed. The new press
            // replaces that entry, which keeps each index unique.
            if (f) std::erase_if(s.fingers, [&](const Finger& x) { return x.index == r.finger; });
            Finger n;
            n.index = r.finger;
            n.isDown = n.down = true;
            n.screenPosition = n.startScreenPosition = n.lastScreenPosition = r.position;
            // Asked before the router hears of the press, so the answer reflects the interface
            // before it reacts.
            n.startedOverGui = Input::IsOverGui(r.position);
            s.fingers.push_back(n);
            std::sort(s.fingers.begin(), s.fingers.end(), [](const Finger& a, const Finger& b) { return a.index < b.index; });
            if (s.router) s.router->Down(r.finger, r.position);
            return;
        }
        case RawReport::Move:
            if (!f || !f->isDown) return;
            f->screenPosition = r.position;
            if (s.router) s.router->Move(r.finger, r.position);
            return;
        case RawReport::Up: {
            if (!f || !f->isDown) {
                Log::Warning("Input: finger ", r.finger, " went up while not down; ignored");
                return;
            }
            f->screenPosition = r.position;
            f->isDown = false;
            f->up = true;
            const bool quick = f->age <= Input::TapThreshold;
            // Measured straight from start to end, so a path that returns to its start does not
            // count as far. On a screen of twice the reference density the factor is 0.5: with the
            // default threshold of 50, 120 pixels count as 60 and make a swipe, 90 count as 45 and
            // make a tap.
            const bool far = glm::length(f->SwipeScreenDelta()) * Input::ScalingFactor() >= Input::SwipeThreshold;
            f->tap = quick && !far;
            f->swipe = quick && far;
            if (s.router) s.router->Up(r.finger, r.position);
            return;
        }
    }
}

}  // namespace

Event<const Finger&> Input::OnFingerDown;
Event<const Finger&> Input::OnFingerHeld;
Event<const Finger&> Input::OnFingerUp;

Vector2 Finger::ScaledDelta() const { return ScreenDelta() * Input::ScalingFactor(); }

bool Finger::IsOverGui() const { return Input::IsOverGui(screenPosition); }

float Input::ScalingFactor() { return Screen::ReferenceDpi / Screen::Dpi(); }

// The inner max keeps a zero-sized screen from dividing by zero; 1080x1920 gives 1/1080.
float Input::ScreenFactor() { return 1.0f / float(std::max(1, std::min(Screen::Width(), Screen::Height()))); }

void Input::Attach() {
    State& s = S();
    // Without an engine nothing is hooked, and a later call tries again. Reports queued until then
    // are dropped by the Reset below.
    if (s.hook.Active() || !Engine::Exists()) return;
    // A new engine: nothing of the last run's fingers carries over.
    auto* router = s.router;
    Input::AimHint hint = std::move(s.aimHint);
    Reset();
    s.router = router;
    s.aimHint = std::move(hint);
    s.hook = Engine::Instance().OnInput.Subscribe([] { Update(); });
}

// The router and the engine hook stay in place; the router is told to drop its own finger state as
// well.
void Input::Reset() {
    State& s = S();
    s.pending.clear();
    s.fingers.clear();
    s.backPending = s.backDown = false;
    s.keysPending.clear();
    s.keysDown.clear();
    s.keysHeld.clear();
    s.gyro = Gyroscope{};
    s.script.reset();
    s.scriptNext = 0;
    s.aimHint = nullptr;
    s.skippedAims.clear();
    if (s.router) s.router->Reset();
}

// Attach comes before the push: its Reset would otherwise discard this very report.
void Input::FingerDown(int finger, const Vector2& screen) {
    Attach();
    S().pending.push_back({RawReport::Down, finger, screen});
}

void Input::FingerMove(int finger, const Vector2& screen) {
    Attach();
    S().pending.push_back({RawReport::Move, finger, screen});
}

void Input::FingerUp(int finger, const Vector2& screen) {
    Attach();
    S().pending.push_back({RawReport::Up, finger, screen});
}

void Input::BackKeyPressed() {
    Attach();
    S().backPending = true;
}

// The held set changes at once, while the pending set waits for the next Update. A key pressed and
// released between two frames therefore still shows in GetKeyDown for one frame.
void Input::KeyPressed(KeyCode key) {
    Attach();
    S().keysPending.insert(key);
    S().keysHeld.insert(key);
}

void Input::KeyReleased(KeyCode key) { S().keysHeld.erase(key); }

bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(key) != 0; }

bool Input::GetKey(KeyCode key) { return S().keysHeld.count(key) != 0; }

// Times are compared with the run's clock, not with the moment of this call: a script started at
// 10 s reports everything timed up to 10 s together in the next Update.
void Input::Play(std::shared_ptr<const InputScript> script) {
    Attach();
    S().script = std::move(script);
    S().scriptNext = 0;
    S().skippedAims.clear();
}

void Input::SetAimHint(AimHint hint) { S().aimHint = std::move(hint); }

const std::vector<Finger>& Input::Fingers() { return S().fingers; }

bool Input::GetBackKeyDown() { return S().backDown; }

Gyroscope& Input::Gyro() { return S().gyro; }

// The pointer is not owned. It must stay valid until it is replaced or cleared with null.
void Input::SetPointerRouter(PointerRouter* router) {
    S().router = router;
    Attach();
}

bool Input::IsOverGui(const Vector2& screen) { return S().router && S().router->IsOverUI(screen); }

void Input::Update() {
    State& s = S();
    // Last frame's releases are gone; the rest age and remember where they were.
    std::erase_if(s.fingers, [](const Finger& f) { return !f.isDown; });
    // This runs before the new reports are applied, so ScreenDelta covers just this frame's
    // movement, and a finger pressed below starts with age 0.
    for (Finger& f : s.fingers) {
        f.down = f.up = f.tap = f.swipe = false;
        f.lastScreenPosition = f.screenPosition;
        f.age += Time::UnscaledDeltaTime();
    }
    s.backDown = s.backPending;
    s.backPending = false;
    // Presses move over in one step, so each is visible as down for a single frame.
    s.keysDown = std::exchange(s.keysPending, {});

    if (s.script) {
        const auto& reports = s.script->Reports();
        const double now = Time::UnscaledElapsed() + 1e-6;  // float steps must not miss an exact time
        // A long frame may report several entries at once. The index also advances on continue, so
        // a skipped aim is not offered to the hint again.
        for (; s.scriptNext < reports.size() && reports[s.scriptNext].time <= now; ++s.scriptNext) {
            const InputScript::Report& r = reports[s.scriptNext];
            Vector2 position = InputScript::ToScreen(r.position, Screen::Width(), Screen::Height());
            if (!r.hasPosition) {
                const Finger* f = Find(r.finger);
                position = f ? f->screenPosition : Vector2(0, 0);
            }
            // The erase succeeds just once per skipped down, so a later aim of the same finger
            // gets its up again.
            if (r.aimed && r.kind == InputScript::Kind::Up && s.skippedAims.erase(r.finger)) continue;
            if (r.aimed && r.kind == InputScript::Kind::Down && s.aimHint) {
                // A copy: the hint may be replaced while it runs.
                const Input::AimHint hint = s.aimHint;
                const std::optional<Vector2> aimed = hint(position, r.menuOnly);
                if (!aimed) {
                    s.skippedAims.insert(r.finger);
                    continue;
                }
                position = *aimed;
            }
            s.pending.push_back({r.kind == InputScript::Kind::Down ? RawReport::Down : RawReport::Up, r.finger, position});
        }
    }

    // Reports may arrive from listeners below; they wait for the next frame.
    auto pending = std::move(s.pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before listeners
    // add to it.
    s.pending.clear();
    for (const RawReport& r : pending) Apply(r);

    // Copies: a listener may report new transitions or read the list.
    const std::vector<Finger> fingers = s.fingers;
    // Separate passes put every down before any held, and every held before any up. A finger
    // pressed and lifted within one batch has down and up set but not isDown, so it raises
    // OnFingerDown and OnFingerUp without OnFingerHeld.
    for (const Finger& f : fingers)
        if (f.down) OnFingerDown.Invoke(f);
    for (const Finger& f : fingers)
        if (f.isDown) OnFingerHeld.Invoke(f);
    for (const Finger& f : fingers)
        if (f.up) OnFingerUp.Invoke(f);
}

}  // namespace engine

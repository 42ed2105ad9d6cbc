// The component life cycle: the order of every callback (one recording test), Start and Awake
// edge cases, inactive parents, destruction before the first frame and the exception barrier.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::vector<std::string> g_calls;

// Records "<label>.<callback>" for every callback; a hook may act after the record.
class Rec : public Component {
public:
    std::string label = "?";
    std::map<std::string, std::function<void()>> hooks;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& what) {
        g_calls.push_back(label + "." + what);
        if (auto it = hooks.find(what); it != hooks.end()) it->second();
    }
};

Rec& AddRec(GameObject& o, std::string label) {
    Rec& r = o.AddComponent<Rec>();
    r.label = std::move(label);
    return r;
}

// Adds a Rec whose label is known before its Awake runs (AddComponent wakes it at once).
GameObject& MakeRec(const std::string& label, Transform* parent = nullptr) {
    GameObject& o = GameObject::Create(label, parent);
    o.SetActive(false);
    AddRec(o, label);
    o.SetActive(true);
    return o;
}

class LifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }

    // One frame of 0.02 s: exactly one fixed step. The record gets a "#<frame>" marker first.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            g_calls.push_back("#" + std::to_string(Time::FrameCount() + 1));
            engine->Step(0.02f);
        }
    }
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// Pins the whole order, with objects created, disabled and destroyed by another's Update.
TEST_F(LifeCycleTest, RecordsTheWholeOrder) {
    GameObject& a = MakeRec("A");
    GameObject& b = MakeRec("B");
    GameObject& c = MakeRec("C");
    GameObject* x = nullptr;
    a.GetComponent<Rec>()->hooks["Update"] = [&] {
        if (Time::FrameCount() != 2) return;
        x = &MakeRec("X");  // starts next frame
        b.SetActive(false);  // after A in the update list: no Update this frame
        Destroy(&c);         // ticks no more; ends at the frame's end
        g_calls.push_back("(A acted)");
    };
    Frame(3);
    b.SetActive(true);  // already started: no second Start
    Frame();
    Destroy(x);
    Frame();
    engine.reset();  // unloading ends the rest, last root first

    const std::vector<std::string> expected = {
        "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable",
        "#1",
        "A.Start", "B.Start", "C.Start",
        "A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate",
        "A.Update", "B.Update", "C.Update",
        "A.LateUpdate", "B.LateUpdate", "C.LateUpdate",
        "#2",
        "A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate",
        "A.Update", "X.Awake", "X.OnEnable", "B.OnDisable", "(A acted)",
        "A.LateUpdate",
        "C.OnDisable", "C.OnDestroy",
        "#3",
        "X.Start", "A.FixedUpdate", "X.FixedUpdate", "A.Update", "X.Update", "A.LateUpdate", "X.LateUpdate",
        "B.OnEnable",
        "#4",
        "A.FixedUpdate", "X.FixedUpdate", "B.FixedUpdate",
        "A.Update", "X.Update", "B.Update",
        "A.LateUpdate", "X.LateUpdate", "B.LateUpdate",
        "#5",
        "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate",
        "X.OnDisable", "X.OnDestroy",
        "B.OnDisable", "B.OnDestroy", "A.OnDisable", "A.OnDestroy",
    };
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifeCycleTest, StartWaitsUntilAComponentDisabledBeforeItsFirstFrameIsEnabled) {
    GameObject& o = MakeRec("R");
    Rec& r = *o.GetComponent<Rec>();
    r.SetEnabled(false);
    Frame(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable", "#1", "#2"}));

    r.SetEnabled(true);
    Frame(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.OnEnable", "#3", "R.Start", "R.FixedUpdate", "R.Update",
                                                "R.LateUpdate", "#4", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));

    // Disabled and enabled again before its first frame: one Start.
    Rec& s = AddRec(o, "S");
    s.SetEnabled(false);
    s.SetEnabled(true);
    Take();
    Frame();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "S.Start"), 1);
}

TEST_F(LifeCycleTest, AwakeRunsForADisabledComponentWhenItsObjectActivates) {
    GameObject& o = GameObject::Create("O");
    o.SetActive(false);
    Rec& r = AddRec(o, "R");
    r.SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"#1"}));  // inactive object: not even Awake

    o.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Awake", "#2"}));
    EXPECT_FALSE(r.IsActiveAndEnabled());

    o.SetActive(false);  // never enabled: no OnDisable
    o.SetActive(true);   // nor a second Awake
    r.SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.OnEnable", "#3", "R.Start", "R.FixedUpdate", "R.Update",
                                                "R.LateUpdate"}));
}

TEST_F(LifeCycleTest, InactiveParentsHoldTheirSubtreeAsleep) {
    GameObject& parent = GameObject::Create("P");
    parent.SetActive(false);
    AddRec(parent, "P");
    GameObject& child = GameObject::Create("C", &parent.GetTransform());
    AddRec(child, "C");
    child.SetActive(false);
    child.SetActive(true);  // active itself, still under an inactive parent
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"#1"}));
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);  // parent first, then the child
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    Frame();
    Take();

    parent.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"#3"}));

    // Moving the child out from under the inactive parent wakes it; back under puts it to sleep.
    child.GetTransform().SetParent(nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnEnable"}));
    child.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable"}));
}

// The whole subtree is active before the first Awake: a parent's Awake finds its children through
// the active-only queries, and a child deactivated by it is never woken.
TEST_F(LifeCycleTest, ActivationMarksTheWholeTreeBeforeTheFirstAwake) {
    GameObject& root = GameObject::Create("Root");
    root.SetActive(false);
    Rec& top = AddRec(root, "Root");
    GameObject& kid = GameObject::Create("Kid", &root.GetTransform());
    AddRec(kid, "Kid");
    GameObject& off = GameObject::Create("Off", &root.GetTransform());
    AddRec(off, "Off");
    std::vector<std::string> seen;
    top.hooks["Awake"] = [&] {
        for (Rec* r : root.GetComponentsInChildren<Rec>()) seen.push_back(r->label);
        seen.push_back(kid.ActiveInHierarchy() ? "kid active" : "kid asleep");
        off.SetActive(false);
    };
    Take();
    root.SetActive(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"Root", "Kid", "Off", "kid active"}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Kid.Awake", "Kid.OnEnable"}));
    EXPECT_FALSE(off.ActiveInHierarchy());
}

// Awake and OnEnable ran; Start and the ticks never do. OnDisable and OnDestroy still come.
TEST_F(LifeCycleTest, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    GameObject& early = MakeRec("Early");
    Destroy(&early);
    GameObject& a = MakeRec("A");  // destroys Late in its FixedUpdate, before Late's Start would run
    GameObject* late = nullptr;
    a.GetComponent<Rec>()->hooks["Start"] = [&] { late = &MakeRec("Late"); };
    a.GetComponent<Rec>()->hooks["FixedUpdate"] = [&] { Destroy(late); };
    Take();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"#1", "A.Start", "Late.Awake", "Late.OnEnable", "A.FixedUpdate",
                                                "A.Update", "A.LateUpdate", "Early.OnDisable", "Early.OnDestroy",
                                                "Late.OnDisable", "Late.OnDestroy"}));
}

TEST_F(LifeCycleTest, DestroyingAComponentEndsItAloneAndOnDestroyMayDestroyMore) {
    GameObject& o = MakeRec("O");
    Rec& second = AddRec(o, "O2");
    GameObject& other = MakeRec("Other");
    second.hooks["OnDestroy"] = [&] { Destroy(&other); };
    Frame();
    Take();
    Destroy(&second);
    EXPECT_EQ(o.GetComponents<Rec>().size(), 1u);  // already out of the queries
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"#2", "O.FixedUpdate", "Other.FixedUpdate", "O.Update",
                                                "Other.Update", "O.LateUpdate", "Other.LateUpdate",
                                                "O2.OnDisable", "O2.OnDestroy", "Other.OnDisable",
                                                "Other.OnDestroy"}));
    EXPECT_EQ(o.ComponentCount(), 2);  // the transform and O
}

// A throwing callback is logged with the object's path; the others still run, the game goes on.
TEST_F(LifeCycleTest, ExceptionBarrierLogsAndGoesOn) {
    for (const char* callback : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}) {
        SCOPED_TRACE(callback);
        g_calls.clear();
        LogCapture log;
        GameObject& root = GameObject::Create("Enemies");
        GameObject& boom = GameObject::Create("Boom", &root.GetTransform());
        boom.SetActive(false);
        Rec& bad = AddRec(boom, "Bad");
        AddRec(boom, "Good");
        bad.hooks[callback] = [callback] { throw std::runtime_error(std::string("bad ") + callback); };
        boom.SetActive(true);
        Frame(2);
        EXPECT_TRUE(log.Contains(std::string(callback) + " failed in ", LogLevel::Error)) << log.Text();
        EXPECT_TRUE(log.Contains("Rec on 'Enemies/Boom': bad " + std::string(callback))) << log.Text();
        // The good neighbour got its whole second frame; so did the thrower, after its own failure.
        const std::vector<std::string> tail(g_calls.end() - 6, g_calls.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"Bad.FixedUpdate", "Good.FixedUpdate", "Bad.Update", "Good.Update",
                                                  "Bad.LateUpdate", "Good.LateUpdate"}));
        Destroy(&root);
        Frame();
    }
}

// Hooks of the engine's frame can throw too; the frame still completes.
TEST_F(LifeCycleTest, ThrowingFrameHookIsLoggedAndTheFrameCompletes) {
    LogCapture log;
    MakeRec("A");
    Subscription s = engine->OnInput.Subscribe([] { throw std::runtime_error("no pad"); });
    Take();
    Frame();
    EXPECT_TRUE(log.Contains("input failed in engine: no pad", LogLevel::Error)) << log.Text();
    EXPECT_EQ(Take(), (std::vector<std::string>{"#1", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

}  // namespace
}  // namespace engine

/*
 * Runs scene loading through SceneManager, both immediate and in the background, against scene
 * files under kRoot and builders registered in code. Probe components write down what happens to
 * them during loads and frames, and the fixture records what ActiveSceneChanged announces. The
 * tests mostly compare these records with exact sequences, so the order of roots, Awake calls and
 * announcements is part of what they fix. A load asked for outside a frame is checked straight
 * after the call, while one asked for inside a frame, or in the background, needs engine_.Step to
 * finish.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/FieldList.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

const std::filesystem::path kRoot = std::filesystem::path(SLOWMO_TEST_DATA_DIR) / "scenes";

class ScnMarker : public Component {
public:
    Ref<GameObject> target;
    ENGINE_FIELDS(target)

    static inline std::vector<std::string> events;
    // Written by a marker on an object named "Spawner". The fixture clears events but not this
    // flag, so a test that reads it must set it to false first.
    static inline bool playerFoundInAwake = false;
    void Awake() override {
        events.push_back("Awake " + GetGameObject().Path());
        if (GetGameObject().Name() == "Spawner") playerFoundInAwake = GameObject::Find("Player") != nullptr;
    }
    // Events are kept in a static list because the markers die with their scene, and the entries
    // must still be readable afterwards.
    void OnDestroy() override { events.push_back("OnDestroy " + GetGameObject().Path()); }
};

// Notes which scene is active in each phase of the frame; loads a scene from Update when told.
class ScnWatch : public Component {
public:
    std::string loadFromUpdate;
    std::vector<std::string> seen;

    void Update() override {
        seen.push_back("Update " + SceneManager::ActiveScene().Name());
        // The exchange empties the request before the load is asked for, so one assignment gives
        // one load and later Updates ask for nothing.
        if (!loadFromUpdate.empty()) SceneManager::LoadScene(std::exchange(loadFromUpdate, {}));
    }
    // Runs after Update in the same frame, so its entry shows whether a load requested in Update
    // has already switched the scene.
    void LateUpdate() override { seen.push_back("LateUpdate " + SceneManager::ActiveScene().Name()); }
};

// Moves straight on to another scene as soon as it wakes, as a splash screen would.
class ScnRedirect : public Component {
public:
    // Taking the target in the constructor means it is set before Awake can read it.
    explicit ScnRedirect(std::string to) : to(std::move(to)) {}
    std::string to;
    void Awake() override { SceneManager::LoadScene(to); }
};

// Holds copies of the names, so a record stays valid after its scenes are gone. nextIsActive
// compares addresses at the moment of the announcement: the scene passed in must be the very one
// ActiveScene() returns.
struct Change {
    std::string previous;
    std::string next;
    bool nextIsActive;
};

class SceneTest : public testing::Test {
protected:
    SceneTest() {
        ENGINE_REGISTER(ScnMarker);
        ScnMarker::events.clear();
        subscription_ = SceneManager::ActiveSceneChanged().Subscribe([this](const std::string& previous, Scene& next) {
            changes_.push_back({previous, next.Name(), &next == &SceneManager::ActiveScene()});
        });
    }

    // A persistent watcher, so that it sees every scene.
    ScnWatch& Watch() {
        GameObject& o = GameObject::Create("Watch");
        DontDestroyOnLoad(o);
        return o.AddComponent<ScnWatch>();
    }

    // Lists roots of the active scene in their order. Persistent objects live in another scene and
    // do not appear, so a surviving Keeper leaves the result at just "Crate".
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (GameObject* o : SceneManager::ActiveScene().RootObjects()) names.push_back(o->Name());
        return names;
    }

    // Declared first, so destroyed last: the subscription ends before changes_ goes, and nothing
    // announced while the engine shuts down can reach a dead vector.
    Engine engine_{Engine::Settings{kRoot}};
    std::vector<Change> changes_;
    Subscription subscription_;
};

TEST_F(SceneTest, LoadSceneBuildsTheSceneFileWithReferencesBetweenRoots) {
    SceneManager::LoadScene("Arena");
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Arena");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Spawner", "Player"}));

    GameObject* spawner = GameObject::Find("Spawner");
    GameObject* gun = GameObject::Find("Player/Gun");
    ASSERT_TRUE(spawner && gun);
    // Spawner comes before Player among the roots, yet refers to an object under Player, so the
    // reference can be filled only once the later root exists too.
    EXPECT_EQ(spawner->GetComponent<ScnMarker>()->target.Get(), gun);
    EXPECT_EQ(gun->GetTransform().Position(), Vector3(0, 0, 4));
    EXPECT_EQ(ScnMarker::events, (std::vector<std::string>{"Awake Spawner", "Awake Player"}));

    // Loading it again builds it afresh from the same file.
    SceneManager::LoadScene("Arena");
    GameObject* spawner2 = GameObject::Find("Spawner");
    ASSERT_TRUE(spawner2);
    EXPECT_EQ(spawner2->GetComponent<ScnMarker>()->target.Get(), GameObject::Find("Player/Gun"));
    // Two roots, not four: the second load replaces the first set of objects instead of adding to
    // it.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 2);
}

// Every root of a scene is active before the first Awake runs.
TEST_F(SceneTest, AwakeFindsTheOtherRootsOfTheScene) {
    ScnMarker::playerFoundInAwake = false;
    SceneManager::LoadScene("Arena");
    // Spawner wakes first, and GameObject::Find skips inactive objects, so finding Player here
    // means it was already active.
    EXPECT_TRUE(ScnMarker::playerFoundInAwake);
}

TEST_F(SceneTest, PersistentObjectsSurviveLoadsAndEachChangeIsAnnounced) {
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.AddComponent<ScnMarker>();
    GameObject& hand = GameObject::Create("Hand", &keeper.GetTransform());
    DontDestroyOnLoad(hand);  // not a root: its root is kept
    GameObject& temp = GameObject::Create("Temp");
    temp.AddComponent<ScnMarker>();
    // Refs read null once their object is destroyed, so they can be tested after the load, where a
    // plain pointer to Temp would dangle.
    Ref<GameObject> keeperRef(&keeper), handRef(&hand), tempRef(&temp);
    ScnMarker::events.clear();

    SceneManager::LoadScene("Arena");
    EXPECT_TRUE(keeperRef && handRef);
    EXPECT_FALSE(tempRef);
    EXPECT_EQ(keeper.GetScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(GameObject::Find("Keeper/Hand"), &hand);
    // The old scene is torn down before the new one wakes. Keeper's marker adds no entry: it is
    // neither destroyed nor woken again.
    EXPECT_EQ(ScnMarker::events, (std::vector<std::string>{"OnDestroy Temp", "Awake Spawner", "Awake Player"}));

    engine_.Step(0.02f);
    SceneManager::LoadScene("Yard");
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Crate"}));
    EXPECT_EQ(GameObject::Find("Spawner"), nullptr);

    ASSERT_EQ(changes_.size(), 2u);
    // The engine starts with an active scene of this name, so even the first load has a previous
    // scene to announce.
    EXPECT_EQ(changes_[0].previous, "Untitled");
    EXPECT_EQ(changes_[0].next, "Arena");
    EXPECT_TRUE(changes_[0].nextIsActive);
    EXPECT_EQ(changes_[1].previous, "Arena");
    EXPECT_EQ(changes_[1].next, "Yard");
}

TEST_F(SceneTest, LoadSceneDuringAFrameTakesEffectAtItsEnd) {
    SceneManager::LoadScene("Arena");
    ScnWatch& watch = Watch();
    engine_.Step(0.02f);
    // Drops the entries of the ordinary first frame, leaving just the frame that makes the request
    // to compare.
    watch.seen.clear();
    watch.loadFromUpdate = "Yard";
    engine_.Step(0.02f);
    EXPECT_EQ(watch.seen, (std::vector<std::string>{"Update Arena", "LateUpdate Arena"}));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Yard");
    ASSERT_EQ(changes_.size(), 2u);
    EXPECT_EQ(changes_[1].previous, "Arena");
}

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("Arena");
    ScnWatch& watch = Watch();
    auto load = SceneManager::LoadSceneAsync("Yard");
    ASSERT_TRUE(load);
    // Must come before the first Step, or the load could activate at the end of a frame.
    load->SetAllowSceneActivation(false);
    int completed = 0;
    auto done = load->Completed().Subscribe([&] { ++completed; });
    EXPECT_LT(load->Progress(), 0.9f);

    float last = load->Progress();
    for (int frame = 0; frame < 30; ++frame) {
        engine_.Step(0.02f);
        EXPECT_LE(load->Progress(), 0.9f);
        EXPECT_GE(load->Progress(), last) << "progress never goes back";
        last = load->Progress();
        EXPECT_FALSE(load->IsDone());
    }
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f) << "fully loaded, held";
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Arena");
    EXPECT_TRUE(GameObject::Find("Spawner"));
    EXPECT_EQ(completed, 0);
    // The one change is Arena's own load; the held one has announced nothing.
    EXPECT_EQ(changes_.size(), 1u);

    // Allowed: the frame still runs in the old scene, the new one is active once it ends.
    load->SetAllowSceneActivation(true);
    watch.seen.clear();
    engine_.Step(0.02f);
    EXPECT_EQ(watch.seen, (std::vector<std::string>{"Update Arena", "LateUpdate Arena"}));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Yard");
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_FLOAT_EQ(load->Progress(), 1);
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(changes_.size(), 2u);
    EXPECT_EQ(changes_[1].previous, "Arena");
    EXPECT_EQ(changes_[1].next, "Yard");
    EXPECT_EQ(GameObject::Find("Spawner"), nullptr);
    EXPECT_TRUE(GameObject::Find("Crate"));
    EXPECT_TRUE(GameObject::Find("Watch")) << "persistent objects survive a background load too";

    // One more frame, to catch a completion or scene change being announced twice.
    engine_.Step(0.02f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(changes_.size(), 2u);
}

TEST_F(SceneTest, ScenesThatCannotLoadChangeNothing) {
    SceneManager::LoadScene("Arena");
    Ref<GameObject> spawner(GameObject::Find("Spawner"));
    ScnMarker::events.clear();
    // Pairs a scene name with the reason the log must give: one has no asset, the other has one
    // that cannot be built.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Nowhere", "no asset Scenes/Nowhere"},
        {"Broken", "Scenes/Broken could not be built"},
    };
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        // Lives for one case, so a message from the first cannot satisfy the checks of the second.
        LogCapture log;
        SceneManager::LoadScene(name);
        EXPECT_TRUE(log.Contains("scene '" + name + "'", LogLevel::Error)) << log.Text();
        EXPECT_TRUE(log.Contains(why, LogLevel::Error)) << log.Text();
        EXPECT_EQ(SceneManager::ActiveScene().Name(), "Arena");
        EXPECT_TRUE(spawner);

        auto load = SceneManager::LoadSceneAsync(name);
        // The limit makes a load that never ends fail the IsDone check below instead of hanging
        // the test.
        for (int frame = 0; frame < 5 && !load->IsDone(); ++frame) engine_.Step(0.02f);
        EXPECT_TRUE(log.Contains("background load of scene '" + name + "' failed: ", LogLevel::Error)) << log.Text();
        EXPECT_TRUE(load->IsDone());
        // A failed load still counts as done, so code waiting on IsDone must ask Failed as well.
        EXPECT_TRUE(load->Failed());
        EXPECT_EQ(SceneManager::ActiveScene().Name(), "Arena");
        EXPECT_TRUE(spawner);
    }
    EXPECT_TRUE(ScnMarker::events.empty());
    EXPECT_EQ(changes_.size(), 1u);
}

TEST_F(SceneTest, RegisteredBuildersComeBeforeSceneFiles) {
    // Takes the name of an existing scene file; getting "Built" instead of Spawner and Player
    // shows the builder won. The scene is already active when the builder runs, so objects it
    // creates land there.
    SceneManager::Register("Arena", [](Scene& scene) {
        EXPECT_EQ(&scene, &SceneManager::ActiveScene());
        GameObject::Create("Built").AddComponent<ScnMarker>();
    });
    EXPECT_TRUE(SceneManager::Exists("Arena"));
    EXPECT_FALSE(SceneManager::Exists("Nowhere"));
    SceneManager::LoadScene("Arena");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Built"}));
    EXPECT_EQ(ScnMarker::events, (std::vector<std::string>{"Awake Built"}));

    auto load = SceneManager::LoadSceneAsync("Arena");
    while (!load->IsDone()) engine_.Step(0.02f);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Built"}));
    // Reloading the active scene by the same name is announced too: Untitled to Arena, then Arena
    // to Arena.
    EXPECT_EQ(changes_.size(), 2u);
}

TEST_F(SceneTest, ALoadMadeWhileASceneActivatesFollowsIt) {
    // From Awake during a load outside any frame, and from Awake during one at a frame's end.
    SceneManager::Register("Splash", [](Scene&) { GameObject::Create("Logo").AddComponent<ScnRedirect>("Yard"); });
    SceneManager::LoadScene("Splash");
    // Logo's Awake asks for Yard while Splash is still activating, and Yard is in place by the
    // time the outer LoadScene returns.
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Yard");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Crate"}));

    SceneManager::Register("Hop", [](Scene&) { GameObject::Create("Logo").AddComponent<ScnRedirect>("Arena"); });
    auto load = SceneManager::LoadSceneAsync("Hop");
    // Runs all five frames instead of stopping at IsDone, since Hop being done does not by itself
    // mean Arena has followed.
    for (int frame = 0; frame < 5; ++frame) engine_.Step(0.02f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Arena");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Spawner", "Player"}));

    std::vector<std::string> order;
    for (const Change& c : changes_) order.push_back(c.previous + ">" + c.next);
    EXPECT_EQ(order, (std::vector<std::string>{"Untitled>Splash", "Splash>Yard", "Yard>Hop", "Hop>Arena"}));
    // Were the second load run in the middle of the first, Splash could be announced when Yard was
    // already active; this check would catch it.
    for (const Change& c : changes_) EXPECT_TRUE(c.nextIsActive) << c.next;
}

}  // namespace
}  // namespace engine

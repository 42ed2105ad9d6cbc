/*
 * Checks that a JSON template becomes a prototype tree outside the scene, and that Instantiate
 * copies that tree into the active scene with its references pointing into the copy. The component
 * types declared first give templates fields to fill, and one of them records what it sees when it
 * wakes. Some tests load files through Resources; others pass inline JSON to Template::FromJson
 * and read the captured log for errors and warnings. The recorded events are static and outlast a
 * single test, so the fixture clears them each time it sets up an engine.
 */
#include "engine/core/Template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/FieldList.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"

namespace engine {
namespace {

// Resource paths such as "Enemy" are looked up below this folder. The macro has to come from the
// build.
const std::filesystem::path kRoot = std::filesystem::path(SLOWMO_TEST_DATA_DIR) / "templates";

class TplHealth : public Component {
public:
    // Differs from the 40 that the Enemy data gives, so a value that was loaded can be told from
    // the default.
    int hp = 100;
    ENGINE_FIELDS(hp)
};

// A transform type of its own, as a UI rectangle would be.
class TplPivot : public Transform {
public:
    Vector2 pivot{0.5f, 0.5f};
    ENGINE_FIELDS(pivot)
};

// A plain record, not a component. It is reached through TplMover's field list, so it is not
// registered by name.
struct TplDrop {
    std::string item;
    int count = 1;
    ENGINE_FIELDS(item, count)
};

// Every kind of field a template can fill.
class TplMover : public Component {
public:
    float speed = 1;
    std::string label = "none";
    Vector3 offset{0, 0, 0};
    Color tint{1, 1, 1, 1};
    std::vector<int> steps;
    std::vector<TplDrop> drops;
    // A template gives a reference as an object path. For a Transform or TplHealth reference, the
    // object found there must also have that component.
    Ref<GameObject> owner;
    Ref<Transform> muzzle;
    Ref<TplHealth> health;
    std::vector<Ref<Transform>> path;
    // Assets are given by resource path and shared: a copy holds the same object that
    // Resources::Load returns.
    std::shared_ptr<TextAsset> notes;
    std::shared_ptr<Template> shot;
    ENGINE_FIELDS(speed, label, offset, tint, steps, drops, owner, muzzle, health, path, notes, shot)
};

// Records its callbacks and what the tree looked like when Awake ran.
class TplProbe : public Component {
public:
    Ref<TplMover> mover;
    ENGINE_FIELDS(mover)

    static inline std::vector<std::string> events;
    // Results of Awake, not data for a template to fill, so they stay out of ENGINE_FIELDS. They
    // start at -1 and false so that a probe that never woke can be recognised.
    float siblingSpeed = -1;
    int childCount = -1;
    bool moverResolved = false;
    bool headFound = false;
    bool childHealthFound = false;

    // Looks at siblings, children and its own reference at the moment of waking, because by the
    // time a test can look, the tree is complete anyway. The path in each event tells which object
    // woke.
    void Awake() override {
        events.push_back("Awake " + GetGameObject().Path());
        if (auto* m = GetComponent<TplMover>()) siblingSpeed = m->speed;
        childCount = GetTransform().ChildCount();
        // The second half is needed: with no mover and an unset reference, two nulls would compare
        // equal and pass.
        moverResolved = mover.Get() == GetComponent<TplMover>() && mover;
        headFound = GetTransform().Find("Body/Head") != nullptr;
        // This search skips inactive objects, so it fails if the children are not yet active when
        // Awake runs.
        childHealthFound = GetComponentInChildren<TplHealth>() != nullptr;
    }
    void OnEnable() override { events.push_back("OnEnable " + GetGameObject().Path()); }
};

// Templates name component types by string, so this has to run before the first one is read. The
// fixture calls it for every test, so registering a type again must do no harm.
void RegisterTypes() {
    ENGINE_REGISTER(TplHealth, TplPivot, TplMover, TplProbe);
}

// Finds a descendant by its path below o, leaving out o's own name. It throws instead of returning
// null, so chained calls in the tests never go through a null pointer and a wrong path shows up as
// a failed test.
GameObject& Child(const GameObject& o, std::string_view path) {
    Transform* t = o.GetTransform().Find(path);
    if (!t) throw std::runtime_error("no child " + std::string(path));
    return t->GetGameObject();
}

// The test framework builds a new fixture for each test, so each one gets its own engine. Several
// tests rely on that when they count the root objects of the scene.
class TemplateTest : public testing::Test {
protected:
    TemplateTest() {
        RegisterTypes();
        TplProbe::events.clear();
    }
    // Members are built before the constructor body runs, so the engine already exists when the
    // types are registered.
    Engine engine_{Engine::Settings{kRoot}};
};

// Two copies are made so that a reference leaking from one into the other can be seen.
TEST_F(TemplateTest, InstantiateBuildsTheTreeWithReferencesIntoEachCopy) {
    auto enemy = Resources::Load<Template>("Enemy");
    ASSERT_TRUE(enemy);
    GameObject* a = Instantiate(enemy);
    GameObject* b = Instantiate(enemy);
    ASSERT_TRUE(a && b);

    EXPECT_EQ(a->Name(), "Enemy");
    EXPECT_EQ(a->Tag(), "Enemy");
    EXPECT_EQ(a->Layer(), Layers::NameToLayer("UI"));
    EXPECT_EQ(a->GetScene(), &SceneManager::ActiveScene());
    EXPECT_EQ(a->GetTransform().Position(), Vector3(1, 2, 3));
    // Body sits 1 up; the root's 90° yaw does not move a point on the axis.
    EXPECT_NEAR(Child(*a, "Body").GetTransform().Position().y, 3, 1e-5);
    // The root's x of 1 plus the muzzle's 0.5 along the axis it faces gives 1.5.
    EXPECT_NEAR(Child(*a, "Body/Head/Muzzle").GetTransform().Position().x, 1.5, 1e-5);  // +z turned to +x
    EXPECT_FALSE(Child(*a, "Shadow").ActiveSelf());
    EXPECT_FALSE(Child(*a, "Shadow").GetComponent<TplProbe>()->Enabled());

    // GetTransform returns the base type. The cast gives null if the copy was built with a plain
    // Transform.
    auto* pivot = dynamic_cast<TplPivot*>(&Child(*a, "Body/Head").GetTransform());
    ASSERT_TRUE(pivot) << "the custom transform type is kept";
    EXPECT_EQ(pivot->pivot, Vector2(0.25f, 0.75f));

    auto* mover = a->GetComponent<TplMover>();
    ASSERT_TRUE(mover);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->label, "grunt");
    EXPECT_EQ(mover->offset, Vector3(0, 1, 0));
    EXPECT_EQ(mover->tint, Color(1, 0, 0, 1));
    // The values are out of order on purpose, which shows that the list keeps the order of the
    // file.
    EXPECT_EQ(mover->steps, (std::vector<int>{3, 1, 2}));
    // Stops here on a wrong size, since the lines below index into the list.
    ASSERT_EQ(mover->drops.size(), 2u);
    EXPECT_EQ(mover->drops[0].item, "coin");
    EXPECT_EQ(mover->drops[0].count, 3);
    EXPECT_EQ(mover->drops[1].count, 1) << "a missing key keeps the default";
    EXPECT_EQ(Child(*a, "Body").GetComponent<TplHealth>()->hp, 40);

    // Assets: the cached ones, by resource path.
    EXPECT_EQ(mover->notes, Resources::Load<TextAsset>("Notes/Intro"));
    ASSERT_TRUE(mover->shot);
    EXPECT_EQ(mover->shot->Prototype().Name(), "Bullet");

    // References: into this copy, never into the prototype or the other copy.
    for (GameObject* copy : {a, b}) {
        auto* m = copy->GetComponent<TplMover>();
        EXPECT_EQ(m->owner.Get(), copy);
        EXPECT_EQ(m->muzzle.Get(), &Child(*copy, "Body/Head/Muzzle").GetTransform());
        EXPECT_EQ(m->health.Get(), Child(*copy, "Body").GetComponent<TplHealth>());
        ASSERT_EQ(m->path.size(), 3u);
        EXPECT_EQ(m->path[0].Get(), &Child(*copy, "Body").GetTransform());
        EXPECT_EQ(m->path[1].Get(), &Child(*copy, "Body/Head").GetTransform());
        // A path may also lead to the root of the tree itself.
        EXPECT_EQ(m->path[2].Get(), &copy->GetTransform());
        EXPECT_EQ(copy->GetComponent<TplProbe>()->mover.Get(), m);
    }
    const GameObject& proto = enemy->Prototype();
    // Making copies must not have redirected the prototype's own references.
    EXPECT_EQ(proto.GetComponent<TplMover>()->owner.Get(), &proto);
    EXPECT_NE(b->GetComponent<TplMover>()->health.Get(), a->GetComponent<TplMover>()->health.Get());

    // Changing one copy leaves the template alone.
    mover->steps.push_back(9);
    Child(*a, "Body").GetComponent<TplHealth>()->hp = 1;
    // A third copy, made after the edits to the first. Were the list shared with the prototype, it
    // would have 4 entries here instead of 3.
    GameObject* c = Instantiate(enemy);
    EXPECT_EQ(c->GetComponent<TplMover>()->steps.size(), 3u);
    EXPECT_EQ(Child(*c, "Body").GetComponent<TplHealth>()->hp, 40);
}

TEST_F(TemplateTest, InstantiateAtAPlacementUnderAParent) {
    auto enemy = Resources::Load<Template>("Enemy");
    GameObject& holder = GameObject::Create("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    // The rotation passed in replaces the 90° yaw stored in the template, so the muzzle's 0.5
    // stays on z below.
    GameObject* e = Instantiate(enemy.get(), Vector3(0, 5, 0), Quaternions::Identity, &holder.GetTransform());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(e->GetTransform().Position(), Vector3(0, 5, 0)) << "the placement is in world space";
    // World x 0 under a holder at x 10 gives a local x of -10.
    EXPECT_EQ(e->GetTransform().LocalPosition(), Vector3(-10, 5, 0));
    EXPECT_NEAR(Child(*e, "Body/Head/Muzzle").GetTransform().Position().z, 0.5, 1e-5);
    // Holder is the one root: the copy must not be listed as a root of the scene as well.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 1);
}

TEST_F(TemplateTest, AwakeRunsOnlyOnceTheWholeTreeIsBuilt) {
    auto enemy = Resources::Load<Template>("Enemy");
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(TplProbe::events.empty()) << "loading builds a prototype that never wakes";

    GameObject* e = Instantiate(enemy);
    // The probe comes first in its object, yet its Awake sees the mover's fields, the children
    // and its resolved reference. The disabled probe on the inactive child stays asleep.
    auto* probe = e->GetComponent<TplProbe>();
    EXPECT_FLOAT_EQ(probe->siblingSpeed, 2.5f);
    // Body and Shadow; inactive children count too.
    EXPECT_EQ(probe->childCount, 2);
    EXPECT_TRUE(probe->headFound);
    EXPECT_TRUE(probe->moverResolved);
    // The comparison is exact, so a wake-up of the probe on Shadow would show as an extra entry.
    EXPECT_EQ(TplProbe::events, (std::vector<std::string>{"Awake Enemy", "OnEnable Enemy"}));

    // Under an inactive parent, nothing wakes until the parent is activated.
    TplProbe::events.clear();
    GameObject& off = GameObject::Create("Off");
    // Has to come before Instantiate, or the copy would wake at once.
    off.SetActive(false);
    GameObject* sleeping = Instantiate(enemy, &off.GetTransform());
    EXPECT_TRUE(TplProbe::events.empty());
    EXPECT_FALSE(sleeping->ActiveInHierarchy());
    off.SetActive(true);
    // Shadow is inactive by its own flag, so activating the parent does not wake its probe.
    EXPECT_EQ(TplProbe::events, (std::vector<std::string>{"Awake Off/Enemy", "OnEnable Off/Enemy"}));
}

// The whole tree is active before the first Awake, so active-only queries find the children.
TEST_F(TemplateTest, AwakeSeesTheChildrenAsActive) {
    GameObject* e = Instantiate(Resources::Load<Template>("Enemy"));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->GetComponent<TplProbe>()->childHealthFound);
}

// Turret holds the same gun template twice, once with overrides and once without, so the two
// children show what an override changes and what it leaves alone.
TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndKeepTheirOwnReferences) {
    auto turret = Resources::Load<Template>("Turret");
    ASSERT_TRUE(turret);
    GameObject* t = Instantiate(turret);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->GetTransform().ChildCount(), 2);

    GameObject& left = Child(*t, "Left");
    GameObject& plain = Child(*t, "Gun");  // no override: the nested template's own name
    EXPECT_EQ(left.GetTransform().LocalPosition(), Vector3(-1, 0, 0));
    // The tolerance is wider here because the angle is read back from a quaternion.
    EXPECT_NEAR(left.GetTransform().LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(left.Tag(), "Player");
    EXPECT_FALSE(left.ActiveSelf());
    EXPECT_TRUE(plain.ActiveInHierarchy());
    EXPECT_EQ(plain.GetTransform().LocalPosition(), Vector3(0, 0, 0));

    // Each gun's own references point into that gun; the turret's reach into the nested trees.
    for (GameObject* gun : {&left, &plain}) {
        auto* m = gun->GetComponent<TplMover>();
        ASSERT_TRUE(m);
        EXPECT_FLOAT_EQ(m->speed, 4);
        EXPECT_EQ(m->owner.Get(), gun);
        // The gun's path was written relative to the gun, and it still resolves there when the gun
        // is nested in a turret.
        EXPECT_EQ(m->muzzle.Get(), &Child(*gun, "Barrel/Muzzle").GetTransform());
    }
    auto* top = t->GetComponent<TplMover>();
    EXPECT_EQ(top->muzzle.Get(), &Child(*t, "Left/Barrel/Muzzle").GetTransform());
    ASSERT_EQ(top->path.size(), 2u);
    EXPECT_EQ(top->path[0].Get(), &left.GetTransform());
    EXPECT_EQ(top->path[1].Get(), &plain.GetTransform());

    // A second turret is wired to its own guns.
    GameObject* t2 = Instantiate(turret);
    EXPECT_EQ(Child(*t2, "Gun").GetComponent<TplMover>()->owner.Get(), &Child(*t2, "Gun"));
    EXPECT_EQ(t2->GetComponent<TplMover>()->muzzle.Get(), &Child(*t2, "Left/Barrel/Muzzle").GetTransform());
}

// One faulty template. The label also becomes the last part of its path, so the path in the log
// tells which case failed.
struct BadTemplate {
    const char* what;
    const char* json;
    std::vector<std::string> mentions;  // besides the template's path
};

TEST_F(TemplateTest, EveryErrorNamesTheTemplateTheObjectAndTheField) {
    // Each case has to lead the reader to the fault. In "steps": [1, "two"] the second entry is
    // wrong, so the log must hold 'steps'[1], counted from 0. Objects are named by their path from
    // the root: a bad Lid in Crate is 'Crate/Lid'.
    const std::vector<BadTemplate> cases = {
        {"unknown component type",
         R"({"name": "Crate", "children": [{"name": "Lid", "components": [{"type": "TplNope"}]}]})",
         {"object 'Crate/Lid'", "unknown component type 'TplNope'"}},
        {"field of the wrong type",
         R"({"name": "Crate", "children": [{"name": "Lid", "components": [{"type": "TplMover", "speed": "fast"}]}]})",
         {"object 'Crate/Lid'", "TplMover", "'speed'", "expected a number"}},
        {"list element of the wrong type",
         R"({"name": "Crate", "components": [{"type": "TplMover", "steps": [1, "two"]}]})",
         {"object 'Crate'", "'steps'[1]", "expected an integer"}},
        {"nested record field of the wrong type",
         R"({"name": "Crate", "components": [{"type": "TplMover", "drops": [{"item": "coin", "count": true}]}]})",
         {"object 'Crate'", "'drops'[0].count"}},
        {"reference that finds no object",
         R"({"name": "Crate", "children": [{"name": "Lid", "components": [{"type": "TplMover", "muzzle": "Lid/Nope"}]}]})",
         {"object 'Crate/Lid'", "'muzzle'", "no object at 'Lid/Nope'"}},
        {"reference in a list that finds no object",
         R"({"name": "Crate", "children": [{"name": "Lid"}], "components": [{"type": "TplMover", "path": ["Lid", "Gone"]}]})",
         {"object 'Crate'", "'path'[1]", "no object at 'Gone'"}},
        {"reference to an object without the component",
         R"({"name": "Crate", "components": [{"type": "TplMover", "health": ""}]})",
         {"object 'Crate'", "'health'", "does not have"}},
        {"reference that is not a path",
         R"({"name": "Crate", "components": [{"type": "TplMover", "owner": 3}]})",
         {"object 'Crate'", "'owner'"}},
        {"asset that is missing",
         R"({"name": "Crate", "components": [{"type": "TplMover", "notes": "Notes/Missing"}]})",
         {"object 'Crate'", "'notes'", "Notes/Missing"}},
        {"nested template that is missing",
         R"({"name": "Crate", "children": [{"template": "Parts/Nope", "name": "Lid"}]})",
         {"object 'Crate/Lid'", "Parts/Nope"}},
        {"placement of the wrong type",
         R"({"name": "Crate", "children": [{"name": "Lid", "position": "up"}]})",
         {"object 'Crate/Lid'", "position"}},
        {"template that is not an object", R"([{"name": "Crate"}])", {"must be a JSON object"}},
        {"child that is not an object", R"({"name": "Crate", "children": ["Lid"]})", {"object 'Crate'", "a child must be an object"}},
        {"unknown transform type",
         R"({"name": "Crate", "transform": {"type": "TplNope"}})",
         {"object 'Crate'", "unknown transform type 'TplNope'"}},
        {"component type as the transform",
         R"({"name": "Crate", "transform": {"type": "TplMover"}})",
         {"object 'Crate'", "'TplMover' is not a transform type"}},
        {"transform type as a component",
         R"({"name": "Crate", "components": [{"type": "TplPivot"}]})",
         {"object 'Crate'", "'TplPivot' is a transform type"}},
    };
    for (const BadTemplate& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case, so that errors logged by an earlier case cannot satisfy this one.
        LogCapture log;
        const std::string path = std::string("Inline/") + c.what;
        // The texts must be valid JSON, since Json::parse throws on a syntax error before the
        // template code is reached.
        EXPECT_EQ(Template::FromJson(Json::parse(c.json), path), nullptr);
        EXPECT_TRUE(log.Contains("Template '" + path + "'", LogLevel::Error)) << log.Text();
        for (const std::string& m : c.mentions) EXPECT_TRUE(log.Contains(m, LogLevel::Error)) << m << "\n" << log.Text();
    }
    // A template that fails halfway must not leave objects in the scene.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0);
    EXPECT_TRUE(TplProbe::events.empty());
}

// Unlike the errors above, these leave a usable template. The misspelt key in the text is
// deliberate.
TEST_F(TemplateTest, KeysThatMeanNothingAreWarnedAboutAndIgnored) {
    LogCapture log;
    auto t = Template::FromJson(Json::parse(R"({"name": "Crate", "compnents": [],
        "components": [{"type": "TplHealth", "hitpoints": 3}],
        "children": [{"template": "Parts/Gun", "components": [{"type": "TplHealth"}]}]})"),
                                "Inline/Typos");
    ASSERT_TRUE(t);
    EXPECT_TRUE(log.Contains("object 'Crate': unknown key 'compnents'", LogLevel::Warning)) << log.Text();
    EXPECT_TRUE(log.Contains("has no field 'hitpoints'", LogLevel::Warning)) << log.Text();
    // The child gives no name of its own, so the message uses Gun, the name from the nested
    // template.
    EXPECT_TRUE(log.Contains("object 'Crate/Gun': 'components' cannot be overridden", LogLevel::Warning)) << log.Text();
    // The unknown "hitpoints" did not reach hp, which keeps its default.
    EXPECT_EQ(t->Prototype().GetComponent<TplHealth>()->hp, 100);
    EXPECT_EQ(Child(t->Prototype(), "Gun").GetComponent<TplHealth>(), nullptr);
}

TEST_F(TemplateTest, BrokenFilesLoadAsNothingAndInstantiateNothing) {
    // These go through Resources, so reading the file and loading nested templates are covered
    // too. For the two loops, the load has to end with an error instead of recursing without end.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Broken/WrongField", {"Template 'Broken/WrongField'", "object 'Crate/Lid'", "'hp'"}},
        // A nested template that fails fails its user too.
        {"Broken/UsesBroken", {"Template 'Broken/UsesBroken'", "object 'Stack/Top'", "Broken/WrongField"}},
        {"Broken/NotJson", {"Template 'Broken/NotJson'", "not valid JSON"}},
        // Templates that include themselves, directly or through another.
        {"Loop/Self", {"Template 'Loop/Self'", "includes itself"}},
        {"Loop/A", {"Template 'Loop/A'", "includes itself"}},
    };
    for (const auto& [path, mentions] : cases) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto t = Resources::Load<Template>(path);
        EXPECT_EQ(t, nullptr);
        for (const std::string& m : mentions) EXPECT_TRUE(log.Contains(m, LogLevel::Error)) << m << "\n" << log.Text();
        // A failed load can be passed straight on: Instantiate takes the null, logs an error and
        // returns null.
        EXPECT_EQ(Instantiate(t), nullptr);
        EXPECT_TRUE(log.Contains("nothing was built", LogLevel::Error));
    }
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0);
}

// Instantiate also takes a live object. The changes made below must show up in the copy, which
// tells a copy of the object from a new copy of its template.
TEST_F(TemplateTest, CloningALiveObjectCopiesItsCurrentState) {
    GameObject& outside = GameObject::Create("Outside");
    GameObject* original = Instantiate(Resources::Load<Template>("Enemy"));
    auto* mover = original->GetComponent<TplMover>();
    mover->speed = 9;
    mover->owner = &outside;  // outside the cloned tree: kept as it is
    Child(*original, "Body").GetComponent<TplHealth>()->hp = 5;
    Child(*original, "Body").SetActive(false);
    Destroy(&Child(*original, "Shadow"));  // on its way out: not copied
    // Drops the events of the original's own wake-up, leaving only those caused by cloning.
    TplProbe::events.clear();

    GameObject* clone = Instantiate(original);
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, original);
    EXPECT_EQ(clone->GetScene(), &SceneManager::ActiveScene());
    auto* m = clone->GetComponent<TplMover>();
    EXPECT_FLOAT_EQ(m->speed, 9);
    EXPECT_EQ(m->owner.Get(), &outside);
    EXPECT_EQ(Child(*clone, "Body").GetComponent<TplHealth>()->hp, 5);
    EXPECT_FALSE(Child(*clone, "Body").ActiveSelf());
    // Only Body is left of the two children, since Shadow was already being destroyed.
    EXPECT_EQ(clone->GetTransform().ChildCount(), 1);
    // References inside the cloned tree move to the copy, while the one to Outside above stays as
    // it was.
    EXPECT_EQ(m->muzzle.Get(), &Child(*clone, "Body/Head/Muzzle").GetTransform());
    EXPECT_EQ(m->health.Get(), Child(*clone, "Body").GetComponent<TplHealth>());
    EXPECT_EQ(clone->GetComponent<TplProbe>()->mover.Get(), m);
    EXPECT_TRUE(clone->GetComponent<TplProbe>()->moverResolved);
    EXPECT_EQ(TplProbe::events, (std::vector<std::string>{"Awake Enemy", "OnEnable Enemy"})) << "the copy wakes, the original does not again";

    // The cast picks the overload that clones an object; a bare nullptr would fit the template
    // overloads as well.
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
}

namespace probes {
struct TplNamed : Component {};
}  // namespace probes

// Uses no fixture, so registering and finding a type has to work without an engine.
TEST(ComponentRegistryTest, ATypeRegistersUnderItsNameWithoutItsNamespace) {
    ENGINE_REGISTER(probes::TplNamed);
    const ComponentType* type = ComponentRegistry::Find("TplNamed");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, ComponentRegistry::Of<probes::TplNamed>());
    // The qualified name is not a second key. Types that differ only in their namespace would
    // therefore ask for the same name.
    EXPECT_EQ(ComponentRegistry::Find("probes::TplNamed"), nullptr);
}

}  // namespace
}  // namespace engine

// The modifier base: the hittable test over target lists, the timed events, and the data a pattern
// template gives the modifiers.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/modifiers/Hittable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "game/Game.h"
#include "level/hero/Player.h"
#include "level/modifiers/AlternativePathMod.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/modifiers/ModEvent.h"
#include "level/modifiers/PlayerMod.h"
#include "level/modifiers/ShootingMod.h"
#include "level/modifiers/ShopMod.h"
#include "level/modifiers/TimeMod.h"
#include "level/modifiers/WaitMod.h"
#include "level/path/PathSegment.h"

using engine::GameObject;

namespace {

// Tests modifiers without a running level: components are put on bare objects and called directly.
// Target is a hittable whose done state the test sets, and Probe records the progress values it is
// evaluated at. The fixture's Targets() turns a string of letters into a target list and steps the
// engine once so that destroyed entries are really gone. The remaining tests cover the queries a
// segment passes to its modifiers, the timed turn and reload events with and without a hero, and
// modifier data read from a JSON template.
class Target : public Hittable {
public:
    bool done = false;
    bool IsDone() const override { return done; }
};

// Overrides Evaluate() alone, so everything else it does, OnFinish() included, is the base's
// behaviour.
class Probe : public PathModifier {
public:
    std::vector<float> evaluated;
    void Evaluate(float t) override { evaluated.push_back(t); }
};

class PathModifierTest : public testing::Test {
protected:
    void SetUp() override { game::RegisterComponents(); }

    // One entry per letter: A alive, D done, M missing, X destroyed.
    HittableData Targets(const std::string& kinds, Condition condition, bool invert) {
        HittableData data;
        data.condition = condition;
        data.not_ = invert;
        // Destroyed only after the whole list is built, so an X entry starts as a valid reference
        // and goes stale later, unlike an M entry, which is null from the beginning.
        std::vector<GameObject*> doomed;
        for (char kind : kinds) {
            if (kind == 'M') {
                data.list.emplace_back(nullptr);
                continue;
            }
            GameObject& o = GameObject::Create(std::string(1, kind));
            Target& target = o.AddComponent<Target>();
            // An X target stays not done, so when it passes, it passes for being destroyed.
            target.done = kind == 'D';
            data.list.emplace_back(&target);
            if (kind == 'X') doomed.push_back(&o);
        }
        for (GameObject* o : doomed) engine::Destroy(o);
        engine_.Step(0.02f);  // destruction lands at the frame's end
        return data;
    }

    engine::Engine engine_;
};

}  // namespace

TEST_F(PathModifierTest, HittableDataEvaluatesOverTargetStates) {
    struct Case {
        std::string targets;
        Condition condition;
        bool invert;
        bool expected;
    };
    // A target passes when it is gone or done, and "not" flips each target before the condition
    // joins them. For "AD" with Or and not, A now passes and D fails, so the result is true;
    // flipping the joined result would give false. With And the same list fails.
    const Case cases[] = {
        // An empty list passes under every condition.
        {"", Condition::Or, false, true}, {"", Condition::And, false, true},
        {"", Condition::None, true, true}, {"", Condition::Or, true, true},
        // Missing and destroyed targets count as gone.
        {"X", Condition::And, false, true}, {"X", Condition::Or, false, true},
        {"X", Condition::And, true, false}, {"X", Condition::Or, true, false},
        {"M", Condition::None, false, true}, {"M", Condition::Or, true, false},
        {"D", Condition::And, false, true}, {"D", Condition::Or, true, false},
        {"A", Condition::And, false, false}, {"A", Condition::Or, false, false},
        {"A", Condition::And, true, true}, {"A", Condition::Or, true, true},
        // Mixed lists: Or wants one passing target, And and None want all.
        {"AD", Condition::Or, false, true}, {"AD", Condition::And, false, false},
        {"DA", Condition::None, false, false}, {"AD", Condition::Or, true, true},
        {"AD", Condition::And, true, false}, {"DXM", Condition::And, false, true},
        {"AAD", Condition::Or, false, true}, {"AAA", Condition::Or, false, false},
        {"DXM", Condition::Or, true, false}, {"AA", Condition::None, true, true},
    };
    for (const Case& c : cases) {
        const HittableData data = Targets(c.targets, c.condition, c.invert);
        EXPECT_EQ(data.Evaluate(), c.expected)
            << "targets '" << c.targets << "' condition " << int(c.condition) << " not " << c.invert;
    }
}

// The hero and the path know the concrete modifiers only through the contract's queries: each kind
// answers its own, everything else answers "not one", and the first modifier that answers counts.
TEST_F(PathModifierTest, TheConcreteModifiersAnswerTheContractsQueries) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        bool window;
        // Empty and 0 are different answers: a checkpoint numbered 0 must not read as no
        // checkpoint.
        std::optional<int> checkpoint;
        bool stop;
        bool alternative;
    };
    const auto checkpoint = [](GameObject& o, int index) { o.AddComponent<CheckPointMod>()._index = index; };
    const Case cases[] = {
        {"plain and slow-motion", [](GameObject& o) { o.AddComponent<Probe>(), o.AddComponent<TimeMod>(); }, false,
         std::nullopt, false, false},
        {"shooting window", [](GameObject& o) { o.AddComponent<ShootingMod>(); }, true, std::nullopt, false, false},
        {"two checkpoints", [&](GameObject& o) { checkpoint(o, 3), checkpoint(o, 5); }, false, 3, false, false},
        {"checkpoint 0", [&](GameObject& o) { checkpoint(o, 0); }, false, 0, false, false},
        {"boss wait", [](GameObject& o) { o.AddComponent<WaitMod>(); }, false, std::nullopt, true, false},
        {"shop", [](GameObject& o) { o.AddComponent<ShopMod>(); }, false, std::nullopt, true, false},
        {"switch", [](GameObject& o) { o.AddComponent<AlternativePathMod>(); }, false, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        GameObject& o = GameObject::Create(c.name);
        // Init() is not called, so the queries have to work from the modifiers found on the
        // object.
        const PathSegment& segment = o.AddComponent<PathSegment>();
        o.AddComponent<Probe>();  // a modifier that answers nothing comes first
        c.add(o);
        EXPECT_EQ(segment.HasShootingWindow(), c.window) << c.name;
        EXPECT_EQ(segment.GetCheckPointIndex(), c.checkpoint) << c.name;
        EXPECT_EQ(segment.HasStop(), c.stop) << c.name;
        // A switch is returned as the component itself, so the pointer is compared and not just
        // its presence.
        EXPECT_EQ(segment.GetAlternativeSwitch(), c.alternative ? o.GetComponent<AlternativePathMod>() : nullptr) << c.name;
    }
}

TEST_F(PathModifierTest, BaseFinishEvaluatesTheEndAndParentAlternativeIsFoundAboveOnly) {
    GameObject& parent = GameObject::Create("Segment");
    AlternativePathMod& alternative = parent.AddComponent<AlternativePathMod>();
    GameObject& child = GameObject::Create("Alternative", &parent.GetTransform());
    Probe& probe = child.AddComponent<Probe>();

    // The base finishes by evaluating at 1, so a modifier that overrides Evaluate() alone still
    // reaches its end state.
    probe.OnFinish();
    EXPECT_EQ(probe.evaluated, std::vector<float>{1.0f});
    EXPECT_EQ(probe.GetModType(), ModType::Path);
    EXPECT_EQ(probe.GetParentAlternative(), &alternative);
    // The alternative's own object is not its parent.
    Probe& onParent = parent.AddComponent<Probe>();
    EXPECT_EQ(onParent.GetParentAlternative(), nullptr);
    // The time itself counts as reached: 0.5 passes for 0.5, while 0.49 does not.
    EXPECT_TRUE(PathModifier::CheckAt(0.5f, 0.5f));
    EXPECT_FALSE(PathModifier::CheckAt(0.49f, 0.5f));
}

TEST_F(PathModifierTest, EventsActOncePerPassUntilTheirOwnerResets) {
    PlayerMod& mod = GameObject::Create("Segment").AddComponent<PlayerMod>();
    mod.reload.reload = true;
    mod.reload.reloadTime = 0.5f;
    TurnEvent early, late;
    early.time = 0.2f;
    late.time = 0.8f;
    late.lookLeft = true;
    // The list holds copies, so the checks have to read mod.turns and not the two local events.
    mod.turns = {early, late};

    mod.Evaluate(0.1f);
    EXPECT_FALSE(mod.turns[0].done);
    // Jumps over both the turn at 0.2 and the reload at 0.5: an event acts at the first evaluation
    // at or after its time, so a long frame does not lose it. The turn at 0.8 is still ahead.
    mod.Evaluate(0.6f);  // the hero is gone: events still count as acted
    EXPECT_TRUE(mod.turns[0].done);
    EXPECT_TRUE(mod.reload.done);
    EXPECT_FALSE(mod.turns[1].done);
    EXPECT_FALSE(mod.turns[0].Check(0.9f)) << "a done event does not fire again";

    mod.OnFinish();  // evaluates 1, then clears the events for the next pass
    EXPECT_FALSE(mod.turns[1].done);
    // The late turn acted during the finish and was cleared afterwards, so it can fire again, from
    // its own time of 0.8 on.
    EXPECT_TRUE(mod.turns[1].Check(0.8f));
    EXPECT_FALSE(mod.turns[1].Check(0.79f));
    EXPECT_FALSE(mod.reload.done);
}

TEST_F(PathModifierTest, PatternTemplateCarriesModifierData) {
    const auto pattern = engine::Template::FromJson(engine::Json::parse(R"({
        "name": "p_test",
        "components": [
            {"type": "ShootingMod", "timeStopEnabled": true, "timeStopAt": 0.6,
             "slowdownCurve": {"keys": [{"time": 0, "value": 0.2}, {"time": 1, "value": 0.4}]},
             "hittables": {"list": ["Enemy"], "condition": 2, "not": true}},
            {"type": "CheckPointMod", "_index": 3}
        ],
        "children": [{"name": "Enemy", "components": [{"type": "Hittable"}]}]
    })"), "Test/p_test");
    ASSERT_TRUE(pattern);
    GameObject* o = engine::Instantiate(pattern);
    ASSERT_TRUE(o);
    const ShootingMod* shooting = o->GetComponent<ShootingMod>();
    ASSERT_TRUE(shooting);
    EXPECT_TRUE(shooting->timeStopEnabled);
    EXPECT_FLOAT_EQ(shooting->timeStopAt, 0.6f);
    // Halfway between the keys 0.2 and 0.4 the curve gives 0.3.
    EXPECT_FLOAT_EQ(shooting->GetValueInCurve(0.5f), 0.3f);
    ASSERT_EQ(shooting->hittables.list.size(), 1u);
    // The name "Enemy" in the list has become a reference to the Hittable on the child of this
    // instance.
    EXPECT_EQ(shooting->hittables.list[0].Get(), o->GetTransform().GetChild(0)->GetGameObject().GetComponent<Hittable>());
    // The condition is stored as a number, and 2 stands for Or, so reordering the enum would
    // change the meaning of stored patterns.
    EXPECT_EQ(shooting->hittables.condition, Condition::Or);
    EXPECT_TRUE(shooting->hittables.not_);
    EXPECT_EQ(shooting->GetModType(), ModType::Shooting);
    EXPECT_EQ(o->GetComponent<CheckPointMod>()->_index, 3);
}

TEST_F(PathModifierTest, EventsTurnAndReloadTheHeroOfTheirOwner) {
    struct Case {
        bool reload, lookLeft;
        int bullets;
        bool turned;
    };
    // The second case switches the reload off and looks the other way, so each flag is seen to
    // decide the outcome.
    for (const Case& c : {Case{true, true, Player::kDefaultMagazineSize, true}, Case{false, false, 0, false}}) {
        GameObject& hero = GameObject::Create("Hero");
        Player& player = hero.AddComponent<Player>();
        // Starts with an empty magazine, so that any bullets found later came from the event.
        player.SetBullets(0);
        // Starts facing the opposite way from the expected result, so the turn has a visible
        // effect in both cases.
        player.SetTurned(!c.turned);
        PlayerMod& mod = GameObject::Create("Segment").AddComponent<PlayerMod>();
        mod.reload.reload = c.reload;
        mod.reload.reloadTime = 0.3f;
        TurnEvent turn;
        turn.lookLeft = c.lookLeft;
        turn.time = 0.5f;
        mod.turns = {turn};
        // Hands the modifier its hero. Without this call the events would still be marked as done
        // but would act on nobody, as in the test above.
        mod.OnStart(&player);
        EXPECT_EQ(mod.GetRunner(), &player);

        // Lies past the reload at 0.3 but before the turn at 0.5, so the two events are seen to
        // act separately.
        mod.Evaluate(0.4f);
        EXPECT_EQ(player.Bullets(), c.bullets) << "reload " << c.reload;
        EXPECT_EQ(player.IsTurned(), !c.turned) << "the turn waits for its time";
        mod.Evaluate(0.5f);
        EXPECT_EQ(player.IsTurned(), c.turned) << "look left " << c.lookLeft;
        // Holds in the second case too: an event whose time has passed is done even when its
        // reload flag is off.
        EXPECT_TRUE(mod.reload.done);
    }
}

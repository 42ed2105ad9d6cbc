// Ref<T> across destruction and slot reuse; Event subscriptions across scopes and during Invoke.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct IHealth {
    virtual ~IHealth() = default;
    virtual int Hp() const = 0;
};

struct Health : Component, IHealth {
    int Hp() const override { return 3; }
};

class RefTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(RefTest, ReadsNullAtTheEndOfTheFrameNotBefore) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root.GetTransform());
    Health& health = child.AddComponent<Health>();
    Ref<GameObject> rootRef(&root);
    Ref<Transform> childTransform(&child.GetTransform());
    Ref<Health> healthRef(&health);
    Ref<IHealth> asInterface(static_cast<IHealth*>(&health));

    bool seenDuringFrame = false;
    Subscription s = engine.OnRoutines.Subscribe([&] {
        Destroy(&root);
        seenDuringFrame = rootRef && childTransform && healthRef && asInterface && asInterface->Hp() == 3;
    });
    engine.Step(0.02f);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childTransform);  // children go with their parent
    EXPECT_FALSE(healthRef);
    EXPECT_FALSE(asInterface);
    EXPECT_EQ(healthRef.Get(), nullptr);
    EXPECT_TRUE(rootRef == Ref<GameObject>());
}

TEST_F(RefTest, DestroyedComponentReadsNullAndItsObjectLivesOn) {
    GameObject& o = GameObject::Create("O");
    Ref<Health> health(&o.AddComponent<Health>());
    Destroy(health.Get());
    EXPECT_TRUE(health);
    engine.Step(0.02f);
    EXPECT_FALSE(health);
    EXPECT_EQ(o.GetComponent<Health>(), nullptr);
}

TEST_F(RefTest, AReusedSlotDoesNotReviveAnOldRef) {
    GameObject& first = GameObject::Create("First");
    const Handles::Id oldId = first.Id();
    Ref<GameObject> old(&first);
    Destroy(&first);
    engine.Step(0.02f);

    // New objects (and their transforms) take the freed slots again; one takes the old one.
    const Object* reused = nullptr;
    for (int i = 0; i < 4 && !reused; ++i) {
        GameObject& o = GameObject::Create("New");
        for (const Object* made : {static_cast<const Object*>(&o), static_cast<const Object*>(&o.GetTransform())})
            if (made->Id().index == oldId.index) reused = made;
    }
    ASSERT_NE(reused, nullptr);
    EXPECT_NE(reused->Id().generation, oldId.generation);
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
}

// Constant-initialised, so destroyed at exit after every static built at run time, the handle
// table among them (as a loaded template kept in a static outlives it).
std::vector<std::unique_ptr<Object>> keptToTheEnd;

TEST(RefExitTest, ObjectsAStaticKeepsToTheEndReleaseTheirHandlesAtExit) {
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Enough objects that the table is a block of its own, unmapped when freed: a release
        // into a freed table crashes the child instead of passing unseen.
        for (int i = 0; i < 50000; ++i) keptToTheEnd.push_back(std::make_unique<Object>());
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "exit status " + std::to_string(WEXITSTATUS(status)));
}

TEST(EventTest, SubscriptionEndsWithItsScope) {
    Event<int> e;
    int calls = 0;
    {
        Subscription s = e.Subscribe([&](int v) { calls += v; });
        e.Invoke(1);
    }
    e.Invoke(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

// The listener's usual shape: a member assigned in OnEnable, reset in OnDisable or by its owner's end.
TEST(EventTest, AssignedAndMovedSubscriptionsStillUnsubscribe) {
    Event<> e;
    int calls = 0;
    Subscription member;
    member = e.Subscribe([&] { ++calls; });
    e.Invoke();
    member.Reset();
    e.Invoke();
    EXPECT_EQ(calls, 1);

    std::vector<Subscription> held;
    held.push_back(e.Subscribe([&] { ++calls; }));
    Subscription moved(std::move(held.back()));
    held.clear();  // the moved-from one owns nothing
    e.Invoke();
    EXPECT_EQ(calls, 2);
    moved = Subscription();
    e.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
        EXPECT_TRUE(s.Active());
    }
    EXPECT_FALSE(s.Active());
    s.Reset();
}

TEST(EventTest, ListenersChangingTheListDuringInvoke) {
    Event<> e;
    std::vector<std::string> calls;
    Subscription a, b, c, late;
    a = e.Subscribe([&] {
        calls.push_back("a");
        c.Reset();  // later in the list: not called from now on
        if (!late.Active()) late = e.Subscribe([&] { calls.push_back("late"); });  // from the next Invoke
    });
    b = e.Subscribe([&] {
        calls.push_back("b");
        b.Reset();  // itself: finishes this call
    });
    c = e.Subscribe([&] { calls.push_back("c"); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "late"}));
    EXPECT_EQ(e.ListenerCount(), 2u);
}

TEST(EventTest, ThrowingListenerReachesTheRaiserAndLeavesTheEventWorking) {
    Event<> e;
    int calls = 0;
    bool throwing = true;
    Subscription bad = e.Subscribe([&] {
        if (throwing) throw std::runtime_error("listener bug");
    });
    Subscription good = e.Subscribe([&] { ++calls; });
    Subscription removed = e.Subscribe([] {});
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    throwing = false;
    removed.Reset();  // outside any Invoke now: removed at once
    EXPECT_EQ(e.ListenerCount(), 2u);
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine

// Component queries: pre-order in sibling order (seeded replays depend on it), inactive objects
// skipped or included, parents, interface types; finding objects by name and by tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct ITarget {
    virtual ~ITarget() = default;
    virtual std::string Label() const = 0;
};

struct Mark : Component, ITarget {
    std::string label;
    std::string Label() const override { return label; }
};

struct Other : Component, ITarget {
    std::string Label() const override { return "other:" + GetGameObject().Name(); }
};

template <class T> std::vector<std::string> Labels(const std::vector<T*>& found) {
    std::vector<std::string> labels;
    for (const T* t : found) labels.push_back(t->Label());
    return labels;
}

// Root [r]
//   A [a1, Other, a2]
//     A1 (inactive) [a1x]
//       A1a [a1a]
//     A2 [a2x (disabled)]
//   B (inactive) [b]
//   C [c]
class QueryTest : public ::testing::Test {
protected:
    GameObject& Node(const std::string& name, GameObject* parent, std::vector<std::string> marks) {
        GameObject& o = GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
        for (auto& m : marks) {
            if (m == "Other") o.AddComponent<Other>();
            else o.AddComponent<Mark>().label = m;
        }
        return o;
    }

    void SetUp() override {
        root = &Node("Root", nullptr, {"r"});
        a = &Node("A", root, {"a1", "Other", "a2"});
        a1 = &Node("A1", a, {"a1x"});
        a1a = &Node("A1a", a1, {"a1a"});
        a2 = &Node("A2", a, {"a2x"});
        b = &Node("B", root, {"b"});
        c = &Node("C", root, {"c"});
        a1->SetActive(false);
        b->SetActive(false);
        a2->GetComponent<Mark>()->SetEnabled(false);
    }

    Engine engine;
    GameObject *root, *a, *a1, *a1a, *a2, *b, *c;
};

TEST_F(QueryTest, ChildrenInPreOrderWithAndWithoutInactive) {
    using V = std::vector<std::string>;
    // A disabled component on an active object still counts; inactive objects are skipped whole.
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Mark>()), (V{"r", "a1", "a2", "a2x", "c"}));
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Mark>(true)), (V{"r", "a1", "a2", "a1x", "a1a", "a2x", "b", "c"}));
    EXPECT_EQ(root->GetComponentInChildren<Other>()->Label(), "other:A");
    EXPECT_EQ(a1->GetComponentInChildren<Mark>(), nullptr);  // itself inactive
    EXPECT_EQ(a1->GetComponentInChildren<Mark>(true)->label, "a1x");

    // Sibling order decides, not creation order.
    c->GetTransform().SetAsFirstSibling();
    a2->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Mark>(true)), (V{"r", "c", "a1", "a2", "a2x", "a1x", "a1a", "b"}));
}

TEST_F(QueryTest, ByInterfaceInComponentOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Labels(a->GetComponents<ITarget>()), (V{"a1", "other:A", "a2"}));
    EXPECT_EQ(Labels(root->GetComponentsInChildren<ITarget>()), (V{"r", "a1", "other:A", "a2", "a2x", "c"}));
    EXPECT_EQ(a->GetComponent<ITarget>()->Label(), "a1");
    EXPECT_EQ(a1a->GetComponentInParent<ITarget>(true)->Label(), "a1a");
}

TEST_F(QueryTest, ParentsFromSelfUpToTheRoot) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Labels(a1a->GetComponentsInParent<Mark>(true)), (V{"a1a", "a1x", "a1", "a2", "r"}));
    // Without inactive, the inactive part of the chain (A1a under A1) is skipped; the active rest is not.
    EXPECT_EQ(Labels(a1a->GetComponentsInParent<Mark>()), (V{"a1", "a2", "r"}));
    EXPECT_EQ(a1a->GetComponentInParent<Mark>()->label, "a1");
    EXPECT_EQ(c->GetComponentInParent<Other>(), nullptr);
}

TEST_F(QueryTest, ComponentsBeingDestroyedLeaveTheQueriesAtOnce) {
    Destroy(a->GetComponent<Other>());
    EXPECT_EQ(a->GetComponent<Other>(), nullptr);
    EXPECT_EQ(Labels(a->GetComponents<ITarget>()), (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(QueryTest, FindByNamePathAndTag) {
    EXPECT_EQ(GameObject::Find("A2"), a2);
    EXPECT_EQ(GameObject::Find("Root/A/A2"), a2);
    EXPECT_EQ(GameObject::Find("A1a"), nullptr);  // inactive objects are not found
    EXPECT_EQ(GameObject::Find("Root/A/A1/A1a"), nullptr);
    EXPECT_EQ(root->GetTransform().Find("A/A1/A1a"), &a1a->GetTransform());  // a transform's own search sees all
    EXPECT_EQ(root->GetTransform().Find("A/Nope"), nullptr);

    c->SetTag("Enemy");
    a2->SetTag("Enemy");
    b->SetTag("Enemy");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a2, c}));
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), a2);
    EXPECT_EQ(GameObject::FindWithTag("Nope"), nullptr);
}

}  // namespace
}  // namespace engine

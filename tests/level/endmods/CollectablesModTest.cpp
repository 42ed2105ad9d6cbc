// Collectables: which roll the shown level may use, how a roll types and trims the pickups in a
// bonus and in any other level, the early checkpoint save, the pickups' colliders and the check a
// shooting window waits for.
#include "EndModFixture.h"
#include "combat/pickups/Collectable.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "foundation/JsonWrap.h"
#include "foundation/Var.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/modifiers/CollectablesMod.h"

using engine::GameObject;
using Rows = CollectablesMod::Rows;

namespace {

Rows DefaultRows(std::string_view text) { return QuixUtils::JsonWrap2<int>::FromJson(text); }

// Pickups are built by hand but get their models from the game's assets, so the asset root and the
// component types are set before the base SetUp creates any object.
class CollectablesModTest : public EndModFixture {
protected:
    // The pickups' models are the game's templates of colliders and meshes.
    void SetUp() override {
        engine::Resources::SetRoot(SLOWMO_ASSET_DIR);
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        EndModFixture::SetUp();
    }
    // A modifier with `count` pickups below it, listed in child order.
    CollectablesMod& MakeMod(GameObject& object, int count) {
        // pickups_ keeps growing over several calls, so its indices follow creation order over the
        // whole test, not the position within one modifier.
        for (int i = 0; i < count; ++i) {
            GameObject& pickup = GameObject::Create("Pickup" + std::to_string(i), &object.GetTransform());
            GameObject::Create("Model", &pickup.GetTransform()).AddComponent<engine::SphereCollider>();
            pickups_.push_back(&pickup.AddComponent<Collectable>());
        }
        auto& mod = object.AddComponent<CollectablesMod>();
        // Has to follow the loop: it lists the pickups found below the object, and those created
        // later would be missing from the list.
        mod.CollectAll();
        return mod;
    }
    // Entries are dereferenced without a null check, so use this only while the listed pickups
    // still exist.
    std::vector<Collectable::Type> Types(const CollectablesMod& mod) const {
        std::vector<Collectable::Type> types;
        for (const auto& entry : mod.collectables.list) types.push_back(static_cast<Collectable*>(entry.Get())->_type);
        return types;
    }
    std::vector<Collectable*> pickups_;
};

}  // namespace

// A roll is a list of pickup types and a requirement row is a type followed by the lowest shown
// level that may use it. Rolls are tried in order, and a single type that is out rejects the whole
// roll.
TEST(CollectablesRolls, TheFirstRollWhoseEveryTypeTheShownLevelMayUse) {
    const Rows rolls = DefaultRows(CollectablesMod::kRollsFallback);
    const Rows requirements = DefaultRows(CollectablesMod::kRequirementsFallback);
    ASSERT_EQ(rolls.size(), 13u);
    struct Case {
        const char* what;
        Rows rolls;
        Rows requirements;
        int shown;
        std::vector<int> expected;  // empty: none qualifies
    };
    // In the fourth case type 3 has no requirement row, so roll {3, 1} is passed over even at
    // level 50 and {1} is taken. In the fifth, type 2 first asks for 30, which is above 10; its
    // later row with 0 is ignored.
    const Case cases[] = {
        {"shown 6: hammers (20) and dice (7) are out, only the all-gems roll", rolls, requirements, 6, {1, 1, 1, 1, 1}},
        {"shown 7: dice come in", rolls, requirements, 7, {1, 1, 4, 1, 1}},
        {"shown 20: everything", rolls, requirements, 20, {2, 2, 2, 2, 4}},
        {"a type without a requirement row may not be used", {{3, 1}, {1}}, {{1, 0}}, 50, {1}},
        {"the first row for a type counts", {{2}}, {{2, 30}, {2, 0}}, 10, {}},
        {"no roll qualifies", {{2, 4}}, requirements, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result points to a roll inside the list passed in, or is null if none qualifies, so
        // that list must outlive the pointer.
        const std::vector<int>* roll = CollectablesMod::ChooseRoll(c.rolls, c.requirements, c.shown);
        if (c.expected.empty()) {
            EXPECT_EQ(roll, nullptr);
        } else {
            ASSERT_NE(roll, nullptr);
            EXPECT_EQ(*roll, c.expected);
        }
    }
}

TEST_F(CollectablesModTest, ARollTypesThePickupsInABonusLevelAndOnlyTrimsThemInAnyOther) {
    using T = Collectable::Type;
    const std::vector<int> roll{1, 4, 2};
    CollectablesMod& bonus = MakeMod(GameObject::Create("Bonus"), 5);
    // Five pickups against a roll of three: the list is cut to three, and 1, 4, 2 become gems,
    // dice and hammer in that order.
    bonus.ApplyRoll(&roll, true);
    EXPECT_EQ(Types(bonus), (std::vector<T>{T::Gems, T::Dice, T::Hammer}));

    CollectablesMod& other = MakeMod(GameObject::Create("Other"), 4);
    const std::vector<int> longRoll{1, 1, 4, 1, 1};
    // Outside a bonus the roll's values are ignored and its length alone matters: five entries
    // against four pickups cut nothing, and the 4 in the middle makes no dice.
    other.ApplyRoll(&longRoll, false);
    EXPECT_EQ(Types(other), std::vector<T>(4, T::Puzzle)) << "a roll longer than the list keeps every pickup";

    CollectablesMod& none = MakeMod(GameObject::Create("None"), 3);
    // A null roll is what ChooseRoll returns when nothing qualifies; it empties the list instead
    // of leaving the pickups untyped.
    none.ApplyRoll(nullptr, true);
    EXPECT_TRUE(none.collectables.list.empty());
    EXPECT_TRUE(none.CanProceed()) << "with no pickups listed the window may end at once";
}

TEST_F(CollectablesModTest, AtStartOutsideABonusLevelEveryListedPickupIsAPuzzlePiece) {
    Var::SetLevel(4);  // shown 5: only the all-gems roll qualifies, five pickups long
    // Two more pickups than the roll is long, so the trimming from seven to five can be seen.
    CollectablesMod& mod = MakeMod(GameObject::Create("Pattern"), 7);
    engine_.Step(0.02f);  // Start
    EXPECT_EQ(Types(mod), std::vector<Collectable::Type>(5, Collectable::Type::Puzzle));
    EXPECT_FLOAT_EQ(mod.GetMaxDifficulty(), 10.0f);
}

// The checkpoint sits two segments ahead with a plain segment between, so the search has to go
// beyond the direct neighbour.
TEST_F(CollectablesModTest, TheStretchSavesTheNextCheckpointEarlyAndItsPickupsAreShootableOnlyWhileItRuns) {
    PathSegmentSet* set = MakeSet("P", {10, 10, 10});
    CollectablesMod& mod = MakeMod(SegmentObject(set, 0), 2);
    auto& checkpoint = SegmentObject(set, 2).AddComponent<CheckPointMod>();
    checkpoint.SetIndex(3);
    player_->Init({set}, 0);
    engine_.Step(0.02f);  // the roll at Start (shown 1: all gems, no more than five)

    // Starting the stretch does two things at once: it saves the coming checkpoint with the force
    // flag, and it switches the pickups' colliders on.
    mod.OnStart(player_);
    EXPECT_EQ(Var::GetCheckpoint(), 3);
    EXPECT_TRUE(checkpoint._forceActivate);
    EXPECT_TRUE(pickups_[0]->IsColliderOn() && pickups_[1]->IsColliderOn());
    EXPECT_FALSE(mod.CanProceed());
    // One of the two is done and the other is still waiting, which keeps the window open.
    pickups_[0]->done = true;
    EXPECT_FALSE(mod.CanProceed());
    // Destruction takes effect in the next engine step, hence the step before the check. The lost
    // pickup then counts like a finished one, so it cannot hold the window open for ever.
    engine::Destroy(&pickups_[1]->GetGameObject());
    engine_.Step(0.02f);
    EXPECT_TRUE(mod.CanProceed()) << "done or gone";
    mod.OnFinish();
    EXPECT_FALSE(pickups_[0]->IsColliderOn());

    mod.Hide();
    engine_.Step(0.02f);
    EXPECT_TRUE(mod.collectables.list.empty());
    EXPECT_EQ(SegmentObject(set, 0).GetComponentInChildren<Collectable>(true), nullptr);
}

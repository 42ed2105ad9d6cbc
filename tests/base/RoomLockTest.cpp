// The gate's choice of lock layout and its fill: an exact count, the first layout in list order at
// or above the count, the clamp when no layout can show the count, big and small locks; and the
// shipped gate, which has a layout with as many slots as each count of the built-in table.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/BaseFixture.h"
#include "engine/core/Log.h"

namespace {

using basetest::BaseFixture;

class RoomLockTest : public BaseFixture {
protected:
    // A gate whose layouts, in list order, are for `counts`, each with `slots` (default: its count) slots.
    RoomLockController& Gate(const std::vector<int>& counts, std::vector<int> slots = {}) {
        engine::GameObject& root = engine::GameObject::Create("Gate");
        RoomLockController& gate = root.AddComponent<RoomLockController>();
        if (slots.empty()) slots = counts;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            engine::GameObject& layout = engine::GameObject::Create("Locks" + std::to_string(counts[i]), &root.GetTransform());
            for (int k = 0; k < slots[i]; ++k) engine::GameObject::Create("Slot" + std::to_string(k), &layout.GetTransform());
            gate.lockPresets.push_back({counts[i], &layout});
        }
        gate.prefabLockBig = LockTemplate("Big");
        gate.prefabLockSmall = LockTemplate("Small");
        return gate;
    }
    static std::shared_ptr<engine::Template> LockTemplate(const std::string& name) {
        return engine::Template::FromJson(
            {{"name", name}, {"components", {{{"type", "RoomLock"}, {"visual", "Visual"}}}}, {"children", {{{"name", "Visual"}}}}},
            "Test/" + name);
    }
    static std::vector<int> Active(const RoomLockController& gate) {
        std::vector<int> on;
        for (const auto& p : gate.lockPresets)
            if (p.preset->ActiveSelf()) on.push_back(p.forLockCount);
        return on;
    }
};

TEST_F(RoomLockTest, TheLayoutIsChosenByCountInListOrder) {
    struct Case {
        std::vector<int> presets;
        int count;
        std::vector<int> active;
        int locks;  // the count that opens the room
    } cases[] = {
        {{1, 3, 6}, 3, {3}, 3},
        {{6, 9, 5}, 4, {6}, 4},  // the first at or above 4 in list order, not the nearest
        {{1, 3, 6}, 1, {1}, 1},
        {{3, 3}, 3, {3, 3}, 3},  // two equal layouts are both active; the first is used
    };
    for (const Case& c : cases) {
        RoomLockController& gate = Gate(c.presets);
        gate.SetLockCount(c.count);
        EXPECT_EQ(Active(gate), c.active) << "count " << c.count;
        EXPECT_EQ(gate.GetActiveLockPreset().preset.Get(), [&] {
            for (const auto& p : gate.lockPresets)
                if (p.forLockCount == c.active[0]) return p.preset.Get();
            return static_cast<engine::GameObject*>(nullptr);
        }()) << "the first active layout in the list";
        EXPECT_EQ(gate.LockCount(), c.locks) << "count " << c.count;
    }
}

TEST_F(RoomLockTest, ACountNoLayoutCanShowIsClampedAndLoggedOnce) {
    engine::LogCapture log;
    RoomLockController& gate = Gate({1, 3, 9, 6});
    gate.SetLockCount(12);
    EXPECT_EQ(Active(gate), (std::vector<int>{9})) << "the largest layout";
    EXPECT_EQ(gate.LockCount(), 9);
    RoomLockController& second = Gate({1, 3, 9, 6});
    second.SetLockCount(12);
    EXPECT_EQ(second.LockCount(), 9);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();

    RoomLockController& short_ = Gate({3}, {2});
    short_.SetLockCount(3);
    EXPECT_EQ(short_.LockCount(), 2) << "a layout with fewer slots than its count";
}

TEST_F(RoomLockTest, SixteenLocksAndMoreAreSmallAndFewerAreBig) {
    for (const int count : {9, 15, 16, 20}) {
        RoomLockController& gate = Gate({count});
        gate.SetLockCount(count);
        gate.InitLockPreset(gate.GetActiveLockPreset());
        const std::vector<RoomLock*> locks = gate.ActiveLocks();
        ASSERT_EQ(locks.size(), std::size_t(count));
        std::set<std::string> kinds;
        for (const RoomLock* lock : locks) {
            kinds.insert(lock->GetGameObject().Name());
            EXPECT_TRUE(lock->locked) << "no record: every lock is locked";
        }
        EXPECT_EQ(kinds, (std::set<std::string>{count < 16 ? "Big" : "Small"})) << count;
    }
}

TEST_F(RoomLockTest, TheShippedGateCoversEveryBuiltInLockCount) {
    auto gateTemplate = engine::Resources::Load<engine::Template>("Prefabs/Base/Gate");
    ASSERT_TRUE(gateTemplate);
    const RoomLockController* gate = gateTemplate->Prototype().GetComponent<RoomLockController>();
    ASSERT_NE(gate, nullptr);
    for (int count : Base::ReadConfig(VorlixKitGameConfig{}).locksCounts) {
        const auto preset = std::find_if(gate->lockPresets.begin(), gate->lockPresets.end(),
                                         [&](const RoomLockController::LockPreset& p) { return p.forLockCount == count; });
        ASSERT_NE(preset, gate->lockPresets.end()) << count;
        EXPECT_EQ(preset->preset->ChildCount(), count) << "slots for " << count;
    }
}

}  // namespace

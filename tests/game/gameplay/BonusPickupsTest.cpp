// The first bonus level in the shipped game scene, played by taps: the pickups of its collectables
// stretches lie in the hero's line of fire, and every one he shoots is credited to the stored
// currency of its type when it reaches him.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "combat/pickups/Collectable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "game/Gameplay.h"
#include "level/patterns/Level.h"
#include "level/world/WorldController.h"
#include "support/GameBoot.h"
#include "support/GameSceneFixture.h"

namespace {

class BonusPickupsTest : public testsupport::GameFixture {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    // The hero fires along his aim line wherever the finger is; at the level's bonus shop the taps
    // pop the middle balloon and then leave by the button below, as a player does.
    void Tap() {
        GameFixture::Tap(540, taps_++ % 2 ? 600 : 1200);
    }
    int taps_ = 0;
};

TEST_F(BonusPickupsTest, ThePickupsTheHeroShootsAreCreditedToTheStoredCurrencies) {
    // Level 8, the first bonus stage of the first world: gems and dice may be rolled there.
    Var::SetLevel(7);
    Var::SaveData(WorldController::WorldData{7, 6}, WorldController::WORLD_DATA);
    engine::SceneManager::LoadScene("Gameplay");
    Step(15);
    // At this level the missions screen opens by itself with a new period: seen and closed.
    if (UIPanel* missions = UIController::Instance()->GetPanel<UIPanel>(UI::Contracts);
        missions && missions->GetGameObject().ActiveSelf()) {
        missions->Hide();
        Step(30);
    }
    Gameplay* gameplay = Gameplay::Instance();
    ASSERT_NE(gameplay, nullptr);
    const Level* level = gameplay->level.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->IsBonusLevel());
    struct Pickup {
        engine::Ref<Collectable> ref;
        CollectableType type;
    };
    std::vector<Pickup> pickups;
    for (Collectable* c : level->GetGameObject().GetComponentsInChildren<Collectable>(true))
        if (c->_type != CollectableType::Invalid) pickups.push_back({engine::Ref<Collectable>(c), c->_type});
    ASSERT_GE(pickups.size(), 2u) << "each collectables stretch holds typed pickups";
    const int gems = Var::GetGems(), dice = Var::GetDice(), hammers = Var::GetHammers();

    // A tap every quarter second of real time until the level is over.
    std::map<CollectableType, int> shot;
    for (int frame = 0; frame < 60 * 90 && gameplay->GetState() != Gameplay::State::Stop; frame += 15) {
        Tap();
        Step(13);
    }
    Step(120);  // the last pickups' one-second flights
    ASSERT_EQ(gameplay->GetState(), Gameplay::State::Stop);
    for (const Pickup& p : pickups) {
        const Collectable* c = p.ref.Get();
        if (!c || c->done) ++shot[p.type];  // gone: it arrived and was destroyed
    }
    const int collected = shot[CollectableType::Gems] + shot[CollectableType::Dice] + shot[CollectableType::Hammer];
    EXPECT_GE(2 * collected, int(pickups.size())) << "taps in the line of fire reach most pickups";
    EXPECT_EQ(Var::GetGems() - gems, shot[CollectableType::Gems]);
    EXPECT_EQ(Var::GetDice() - dice, shot[CollectableType::Dice]);
    EXPECT_EQ(Var::GetHammers() - hammers, shot[CollectableType::Hammer]) << "hammers need level 20";
}

}  // namespace

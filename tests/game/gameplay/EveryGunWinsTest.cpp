// Level 1 of the shipped game with each kind of gun a player can own, one gun of every gun model of
// the catalogue (the weakest of those sharing it, by damage per pull): its bullets reach each
// target of the level from where the hero stands halfway between the gun coming on and the
// target's shot (a player's share of the slow motion), and taps win the level with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "combat/core/Gun.h"
#include "combat/core/Projectile.h"
#include "combat/core/Threat.h"
#include "combat/core/Weapons.h"
#include "engine/core/Scene.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "game/Gameplay.h"
#include "level/hero/Player.h"
#include "level/modifiers/ShootingMod.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"
#include "level/patterns/Level.h"
#include "support/GameBoot.h"
#include "support/GameSceneFixture.h"

namespace {

struct Case {
    const char* model;  // the gun model under "Prefabs/Guns/"
    int gun;            // the weakest catalogue gun on it
};

// Every gun model the catalogue's guns use, with the gun that plays it.
const Case kCases[] = {
    {"pistol", 1},     {"smg", 100},      {"rifle", 500},    {"blaster", 301}, {"violet", 302},  {"yellow", 303},
    {"green", 304},    {"orange", 305},   {"enemyonly", 306}, {"ultimate", 700}, {"glove", 702}, {"gravity", 704},
    {"base", 1000},    {"shuriken", 1004}, {"bfg", 1500},    {"bazooka", 1501}, {"heavy", 1502}, {"bundle", 2004},
};

class EveryGunWinsTest : public testsupport::GameFixture, public testing::WithParamInterface<Case> {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
};

TEST_P(EveryGunWinsTest, LevelOneIsWonByTapping) {
    const Case c = GetParam();
    Var::SetInt(Var::selected_weapon, c.gun);
    engine::SceneManager::LoadScene("Gameplay");
    Seconds(1);
    Gameplay* gameplay = Gameplay::Instance();
    ASSERT_NE(gameplay, nullptr);
    const GameResources* catalogue = GameResources::Instance();
    ASSERT_NE(catalogue, nullptr);
    const auto entry = catalogue->weaponsMap.find(WeaponType(c.gun));
    ASSERT_NE(entry, catalogue->weaponsMap.end());
    ASSERT_EQ(entry->second->resourceRightName, c.model);
    if (c.gun == 1) {
        // The table names every model the catalogue's guns use.
        std::set<std::string> models, listed;
        for (const auto& [type, data] : catalogue->weaponsMap) models.insert(data->resourceRightName);
        for (const Case& k : kCases) listed.insert(k.model);
        EXPECT_EQ(models, listed);
    }
    ASSERT_NE(gameplay->GetPlayer(), nullptr);
    const Weapons* weapons = gameplay->GetPlayer()->GetComponent<Weapons>();
    ASSERT_TRUE(weapons && weapons->GetWeaponData());
    EXPECT_EQ(int(weapons->GetWeaponData()->type), c.gun) << "the hero carries the gun";
    // The reach of the bullets the gun fires, each measured once made (a kind may shorten it).
    float reach = 1e9f;
    for (const engine::Ref<Gun>& ref : weapons->Guns())
        if (Gun* gun = ref.Get())
            if (Projectile* bullet = gun->CreateBullet("PlayerProjectile", 0)) {
                reach = std::min(reach, bullet->flyDistance);
                engine::Destroy(&bullet->GetGameObject());
            }
    ASSERT_LT(reach, 1e9f) << "the gun fires no bullet";
    const Level* level = gameplay->level.Get();
    ASSERT_NE(level, nullptr);
    int targets = 0;
    for (PathSegmentSet* set : level->GetPath())
        for (const ShootingMod* window : set->GetGameObject().GetComponentsInChildren<ShootingMod>(true)) {
            const PathSegment* segment = window->GetComponent<PathSegment>();
            for (const ShootingMod::Target& target : window->threats) {
                IEnemySpot* spot = target.data.spot.Get();
                const Threat* enemy = spot ? spot->GetThreat() : nullptr;
                if (!enemy || !segment) continue;
                const float halfway = (window->shootingRange.x + target.data.shootAt) / 2;
                const engine::Vector3 hero = segment->GetPoint(halfway);
                const engine::Vector3 at = enemy->GetTransform().Position();
                const float distance = glm::distance(glm::vec2(hero.x, hero.z), glm::vec2(at.x, at.z));
                EXPECT_LE(distance, reach + 0.5f) << entry->second->name << " cannot reach a target of " << set->Name();
                ++targets;
            }
        }
    EXPECT_GE(targets, 3) << "level 1's windows";
    bool won = false;
    engine::Subscription sub = Gameplay::OnLevelCompleted.Subscribe([&won](Level::Type) { won = true; });
    for (int frame = 0; frame < 60 * 40 && !won && gameplay->GetState() != Gameplay::State::Stop; frame += 12) {
        Tap(540, 1200);
        Step(10);
    }
    EXPECT_TRUE(won) << "with " << entry->second->name << " on " << c.model;
}

INSTANTIATE_TEST_SUITE_P(Guns, EveryGunWinsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.model); });

}  // namespace

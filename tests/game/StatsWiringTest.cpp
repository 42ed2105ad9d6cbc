// What the game layer hands the statistics: kills and head shots under the gun selected at that
// moment, bullets under the gun that fired them, hit objects under their own kind, explosions,
// and the hostages a finished pattern saved.
#include <gtest/gtest.h>

#include "combat/core/Weapons.h"
#include "combat/enemies/Enemy.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/hazards/Explosive.h"
#include "combat/spots/Hostage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "foundation/GameResources.h"
#include "foundation/Stats.h"
#include "foundation/Var.h"
#include "game/Gameplay.h"
#include "game/StatsWiring.h"
#include "support/GameBoot.h"

namespace {

using engine::GameObject;

// The tests raise the game's own events by hand, or build a small object tree, and read the
// resulting numbers, so no level has to be played. The engine is a member and exists before the
// constructor body starts the game and instantiates the resources prefab, which supplies the
// weapon data. The destructor body shuts the SDK down before the engine goes.
class StatsWiringTest : public testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    StatsWiringTest() {
        testsupport::StartGame();
        engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
    }
    ~StatsWiringTest() override { engine::Sdk::Shutdown(); }
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
};

TEST_F(StatsWiringTest, AHeadshotKillCountsOnceEachUnderTheGunSelectedThen) {
    ASSERT_NE(GameResources::Instance(), nullptr);
    Var::SetInt(Var::selected_weapon, int(WeaponType::Uzi));  // a submachine gun (category 2)
    auto& enemy = GameObject::Create("Enemy").AddComponent<Enemy>();
    enemy.type = EnemyCategory::Rare;
    // A head shot and a kill are separate events, each raised once, so neither may also add to the
    // other's count.
    HumanEnemy::OnHeadshotDeath.Invoke(nullptr);
    Enemy::OnEnemyKilled.Invoke(&enemy);
    // The gun changes between the kill and the win. The kill must stay under category 2 and the
    // level must go under 4.
    Var::SetInt(Var::selected_weapon, int(WeaponType::Akm));  // an automatic rifle (category 4)
    Gameplay::OnLevelCompleted.Invoke(Level::Type::Simple);
    const WeaponsData::WeaponData* pistol = GameResources::Instance()->GetWeaponData(WeaponType::Pistol);
    // The pistol's data is passed while the rifle is selected, so the bullet counts under 1 only
    // if the event's argument decides.
    Weapons::OnBulletFired.Invoke(pistol);
    auto& barrel = GameObject::Create("Barrel").AddComponent<Explosive>();
    Hittable::OnHitEvent.Invoke(&barrel, nullptr);
    Explosive::OnExploded.Invoke(&barrel);
    // Each text reads key=count, and a count of 1 holds only if both records were empty when the
    // test began. Each event must reach both of them.
    for (const Stats::Data* d : {&Stats::lifetime, &Stats::contract}) {
        EXPECT_EQ(d->enemyKills.ToString(), "1=1");
        EXPECT_EQ(d->enemyKillsWithWeapon.ToString(), "2=1");
        EXPECT_EQ(d->headshots.ToString(), "2=1");
        EXPECT_EQ(d->levelsCompleted.ToString(), "4=1") << "the gun selected when the level was won";
        EXPECT_EQ(d->bulletsFired.ToString(), "1=1") << "the gun that fired";
        EXPECT_EQ(d->hittablesHit.ToString(), "Explosive=1") << "under the hit object's own kind";
        EXPECT_EQ(d->explosivesDestroyed, 1);
    }
}

// The pattern's own hostage and the one in Window make 2. Shot is dead, Hidden is inactive and
// Elsewhere is not below the pattern.
TEST_F(StatsWiringTest, APatternSavesItsLivingHostagesOnActiveObjectsOnly) {
    GameObject& pattern = GameObject::Create("Pattern");
    pattern.AddComponent<Hostage>();
    GameObject::Create("Window", &pattern.GetTransform()).AddComponent<Hostage>();
    GameObject::Create("Shot", &pattern.GetTransform()).AddComponent<Hostage>().Kill();
    GameObject& hidden = GameObject::Create("Hidden", &pattern.GetTransform());
    hidden.AddComponent<Hostage>();
    hidden.SetActive(false);
    GameObject::Create("Elsewhere").AddComponent<Hostage>();
    EXPECT_EQ(game::AliveHostages(pattern), 2);
}

}  // namespace

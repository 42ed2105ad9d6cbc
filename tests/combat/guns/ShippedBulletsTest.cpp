// The shipped bullets: every kill method and kill effect rides on a bullet that a gun of the gun
// shop fires (or on the blood the hits spill), and the bazooka's rocket blows up what stands near
// the wall it strikes.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "GunFixture.h"
#include "combat/core/Threat.h"
#include "engine/data/Resources.h"

namespace {

using engine::Json;
using engine::Vector3;

class ShippedBulletsTest : public GunFixture {};

Json ReadAsset(const std::string& resource) {
    std::ifstream in(std::filesystem::path(SLOWMO_ASSET_DIR) / (resource + ".json"));
    return in ? Json::parse(in, nullptr, false) : Json();
}

// The component types of `resource` and of every template it names, followed to the end.
void Collect(const std::string& resource, std::set<std::string>& seen, std::set<std::string>& types) {
    if (!seen.insert(resource).second) return;
    const Json asset = ReadAsset(resource);
    auto walk = [&](auto& self, const Json& node) -> void {
        if (node.is_object()) {
            if (node.contains("type") && node["type"].is_string()) types.insert(node["type"].get<std::string>());
            for (const auto& [key, value] : node.items()) self(self, value);
        } else if (node.is_array()) {
            for (const Json& value : node) self(self, value);
        } else if (node.is_string()) {
            const std::string text = node.get<std::string>();
            if (text.starts_with("Prefabs/") && std::filesystem::exists(std::filesystem::path(SLOWMO_ASSET_DIR) / (text + ".json")))
                Collect(text, seen, types);
        }
    };
    walk(walk, asset);
}

// The gun shop's categories: pistols, SMGs, SUPER and automatics.
const std::set<int> kShopCategories = {int(WeaponCategory::Pistols), int(WeaponCategory::SMG), int(WeaponCategory::SUPER),
                                       int(WeaponCategory::Automatic)};

TEST_F(ShippedBulletsTest, EveryKillMethodAndKillEffectRidesOnABulletOfAGunTheShopSells) {
    std::set<std::string> seenShop, shop, seenAll, all;
    for (const auto& page : std::filesystem::directory_iterator(std::filesystem::path(SLOWMO_ASSET_DIR) / "Data/Weapons")) {
        std::ifstream in(page.path());
        const Json data = Json::parse(in, nullptr, false);
        ASSERT_TRUE(data.contains("list")) << page.path();
        for (const Json& gun : data["list"]) {
            const std::string model = "Prefabs/Guns/" + gun.value("resourceRightName", "");
            Collect(model, seenAll, all);
            if (kShopCategories.contains(gun.value("category", 0))) Collect(model, seenShop, shop);
        }
    }
    // What every hit spills (the enemies' blood effects).
    for (const char* blood : {"Prefabs/Effects/BloodDirectional", "Prefabs/Effects/BloodDirectionalHeadshot"}) {
        Collect(blood, seenShop, shop);
        Collect(blood, seenAll, all);
    }
    for (const char* kind : {"ShrapnelKill", "ImplodeKill", "ForceKill", "PlayAnimKill", "CollectKill", "ConeKill",
                             "CreateOnKill", "BloodParticle"})
        EXPECT_TRUE(shop.contains(kind)) << kind << " sits on no bullet of a gun the shop sells";
    // The special guns' own (rockets, throwing stars, the ultimate burst, the BFG's).
    for (const char* kind : {"ImpaleKill", "ExplosiveKill", "SpawnParticlesKill", "BFGBulletKill"})
        EXPECT_TRUE(all.contains(kind)) << kind << " sits on no shipped bullet";
}

TEST_F(ShippedBulletsTest, ARocketStrikingAWallBlowsUpTheEnemiesNearIt) {
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.GetTransform().SetPosition({4, 0, 0});
    wall.AddComponent<engine::BoxCollider>().size = {0.5f, 4, 4};
    engine::GameObject& near = engine::GameObject::Create("Near");
    near.SetLayer(engine::Layers::NameToLayer("Enemy"));
    near.GetTransform().SetPosition({3.2f, 1.5f, 1.2f});  // beside the rocket's flight, not in it
    near.AddComponent<engine::BoxCollider>().size = {0.5f, 1.8f, 0.5f};
    Threat& enemy = near.AddComponent<Threat>();
    enemy.lives = 20;
    Step();
    engine::GameObject& muzzle = engine::GameObject::Create("Muzzle");
    muzzle.GetTransform().SetPosition({0, 1.5f, 0});
    engine::GameObject* rocket = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/Projectiles/Rocket").get());
    ASSERT_NE(rocket, nullptr);
    engine::Layers::SetRecursively(*rocket, engine::Layers::NameToLayer("PlayerProjectile"));
    rocket->GetComponent<Projectile>()->Shoot(muzzle, {1, 0, 0}, nullptr, 50);
    Step(60);
    EXPECT_LE(enemy.lives, 0) << "the blast reaches him";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace

/*
 * The shared ground of the enemy tests: it starts the game without a scene of its own,
 * instantiates the resource catalogue and offers makers for enemies and bullets. A test usually
 * makes an enemy with MakeEnemy, picks a collider with Part and passes both that and a Bullet to
 * Damage, then steps the engine when the effect needs time. Kill and headshot events are counted
 * and error messages collected from SetUp onwards. Config, time scale, log sink and SDK are
 * process-wide, so TearDown puts them back or shuts them down.
 */
#pragma once
// The game booted headless with its catalogue, the shipped enemy template, a bullet of chosen
// damage aimed at one of the enemy's colliders, and the kill events counted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/core/Projectile.h"
#include "combat/enemies/HumanEnemy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "support/GameBoot.h"

class EnemyFixture : public testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void SetUp() override {
        testsupport::StartGame();
        VorlixKit::SetGameConfig({});  // the built-in defaults the cases below are stated for
        engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
        // An ordinary gun is selected so that the festive one does not replace the guns named by
        // the variants.
        Var::SetInt(Var::selected_weapon, int(WeaponType::Pistol));
        // The sink captures this fixture, so it has to be removed in TearDown before the fixture
        // is gone.
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
        killed_ = Enemy::OnEnemyKilled.Subscribe([this](Enemy*) { ++kills; });
        headshots_ = HumanEnemy::OnHeadshotDeath.Subscribe([this](HumanEnemy*) { ++headshotEvents; });
        Step();
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        VorlixKit::SetGameConfig({});
        engine::Time::SetTimeScale(1);
        engine::Sdk::Shutdown();
    }

    // A variant with a gun in the right hand (none with WeaponType::Invalid).
    static ModelVariations::Variant Variant(WeaponType gun = WeaponType::Pistol, WeaponType gunLeft = WeaponType::Invalid) {
        ModelVariations::Variant v;
        v.gun = gun;
        v.gunLeft = gunLeft;
        return v;
    }
    // The shipped enemy set up as a spot does it: category, lives, variant.
    HumanEnemy& MakeEnemy(EnemyCategory category = EnemyCategory::Default, float lives = 1,
                          const ModelVariations::Variant& variant = Variant(), int index = 0,
                          const engine::Vector3& at = {0, 0, 0}) {
        engine::GameObject* made = engine::Instantiate(engine::Resources::Load<engine::Template>("Enemies/Enemy"));
        if (!made) {
            std::string logged;
            // The collected errors go into the failure text, so the reason for a template that
            // would not build is shown with it.
            for (const std::string& e : errors) logged += e + "\n";
            ADD_FAILURE() << "the enemy template did not build:\n" << logged;
        }
        made->GetTransform().SetPosition(at);
        HumanEnemy& enemy = *made->GetComponent<HumanEnemy>();
        enemy.type = category;
        enemy.SetLives(lives);
        enemy.SetVariant(variant, index);
        return enemy;
    }
    // The name has to exist below the enemy and carry a Collider, as both are dereferenced
    // unchecked. The first match in the hierarchy is taken.
    static engine::Collider& Part(HumanEnemy& enemy, std::string_view name) {
        engine::Transform* part = TransformExtensions::FindDeepChild(enemy.GetTransform(), name);
        return *part->GetGameObject().GetComponent<engine::Collider>();
    }
    // A bullet of `damage` flying along `direction` (not moving: the test hands it over).
    Projectile& Bullet(float damage = 1, const engine::Vector3& direction = {1, 0, 0}) {
        const engine::Json json = {{"name", "TestBullet"},
                                   {"components", engine::Json::array({{{"type", "Projectile"}, {"speed", 0}},
                                                                       {{"type", "Rigidbody"}, {"useGravity", false}},
                                                                       {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.05}}})}};
        // The template is kept in the fixture, so it stays alive for the rest of the test along
        // with the projectile built from it.
        templates_.push_back(engine::Template::FromJson(json, "test/bullet"));
        engine::GameObject& barrel = engine::GameObject::Create("Barrel");
        Projectile& p = *engine::Instantiate(templates_.back().get())->GetComponent<Projectile>();
        p.Shoot(barrel, direction, nullptr, damage);
        return p;
    }
    // The edit starts from the built-in defaults and replaces the whole config, so values from an
    // earlier call do not carry over.
    static void SetRemote(auto&& edit) {
        VorlixKitGameConfig config;
        edit(config);
        VorlixKit::SetGameConfig(config);
    }
    void Step(int frames = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) engine_.Step(dt);
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    int kills = 0, headshotEvents = 0;
    std::vector<std::string> errors;

private:
    std::vector<std::shared_ptr<engine::Template>> templates_;
    engine::Subscription killed_, headshots_;
    int sink_ = 0;
};

#pragma once
// A headless engine with the game's components and physics layers, a gun set on a bare object
// with two hands and an aim origin, gun and bullet templates built from JSON, and the errors
// logged while a test runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/core/Gun.h"
#include "combat/core/Projectile.h"
#include "combat/core/Weapons.h"
#include "combat/enemies/HumanEnemy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/time/Time.h"
#include "foundation/VorlixKit.h"
#include "foundation/records/RoomBonus.h"
#include "game/Game.h"

// A base with no room bonus: a bullet's double-damage roll reads the base's bonuses.
class NoRoomBonuses : public IRoomBonuses {
public:
    int GetTotalBonusForRoomCompletitions(RoomBonusType) const override { return 0; }
};

class GunFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        game::RegisterComponents();
    }
    void SetUp() override {
        engine::Physics::LoadSettings();
        VorlixKit::SetGameConfig({});
        IRoomBonuses::SetCurrent(&noBonuses_);
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
        bulletTemplate = Make(BulletJson("TestBullet"));
        gunTemplate = Make(GunJson("TestGun", 1));
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        IRoomBonuses::SetCurrent(nullptr);
        VorlixKit::SetGameConfig({});
        engine::Time::SetTimeScale(1);
    }

    static std::shared_ptr<engine::Template> Make(const engine::Json& json) {
        auto made = engine::Template::FromJson(json, "test/" + json.value("name", std::string("t")));
        EXPECT_TRUE(made);
        return made;
    }
    // A trigger sphere on a body without gravity, as a bullet template carries them.
    static engine::Json BulletJson(const std::string& name, float speed = 50) {
        return {{"name", name},
                {"components", engine::Json::array({{{"type", "Projectile"}, {"speed", speed}},
                                                    {{"type", "Rigidbody"}, {"useGravity", false}},
                                                    {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.1}}})},
                {"children", engine::Json::array({{{"name", "Trail"},
                                                   {"components", engine::Json::array({{{"type", "TrailRenderer"}}})}}})}};
    }
    // A gun model with `barrels` barrel points ("ShootPoint" when 1), half a unit apart in y.
    static engine::Json GunJson(const std::string& name, int barrels) {
        engine::Json children = engine::Json::array();
        engine::Json refs = engine::Json::array();
        for (int b = 0; b < barrels; ++b) {
            const std::string point = barrels == 1 ? "ShootPoint" : "Barrel" + std::to_string(b);
            children.push_back({{"name", point}, {"position", {0.5, 0.5 * b, 0}}});
            refs.push_back(point);
        }
        children.push_back({{"name", "Mag"}, {"position", {0, -0.2, 0}}});
        engine::Json gun = {{"type", "Gun"}};
        if (barrels > 1) gun["barrels"] = refs;
        return {{"name", name}, {"components", engine::Json::array({gun})}, {"children", children}};
    }

    // A gun set with hands and an aim origin (with its line) on a bare object at `at`.
    Weapons& MakeWeapons(const engine::Vector3& at = {0, 0, 0}) {
        engine::GameObject& hero = engine::GameObject::Create("Hero");
        hero.GetTransform().SetPosition(at);
        engine::GameObject& right = engine::GameObject::Create("RightHand", &hero.GetTransform());
        engine::GameObject& left = engine::GameObject::Create("LeftHand", &hero.GetTransform());
        engine::GameObject& aim = engine::GameObject::Create("Targeting", &hero.GetTransform());
        engine::GameObject::Create("Line", &aim.GetTransform()).AddComponent<engine::LineRenderer>();
        Weapons& weapons = hero.AddComponent<Weapons>();
        weapons._rightHand = &right.GetTransform();
        weapons._leftHand = &left.GetTransform();
        weapons._targeting = &aim.GetTransform();
        weapons.Awake();  // again, now that the template fields are set
        return weapons;
    }
    // Arms every gun of the set with the test bullet.
    void Arm(Weapons& weapons) {
        for (const engine::Ref<Gun>& gun : weapons.Guns())
            if (Gun* g = gun.Get()) g->bullet = bulletTemplate;
    }
    static WeaponsData::WeaponData Record(WeaponType type = WeaponType::Pistol,
                                          WeaponCategory category = WeaponCategory::Pistols) {
        WeaponsData::WeaponData data;
        data.name = "Test";
        data.type = type;
        data.category = category;
        return data;
    }
    // A human enemy of one box on "Enemy" at `at`, with no model.
    static HumanEnemy& BareEnemy(const engine::Vector3& at, engine::Transform* parent = nullptr) {
        engine::GameObject& o = engine::GameObject::Create("Enemy", parent);
        o.GetTransform().SetPosition(at);
        o.SetLayer(engine::Layers::NameToLayer("Enemy"));
        o.AddComponent<engine::BoxCollider>().size = {0.6f, 1.8f, 0.6f};
        return o.AddComponent<HumanEnemy>();
    }
    static std::vector<Projectile*> Bullets() {
        std::vector<Projectile*> found;
        for (engine::GameObject* o : engine::SceneManager::ActiveScene().RootObjects())
            if (Projectile* p = o->GetComponent<Projectile>(); p && !o->IsDestroying()) found.push_back(p);
        return found;
    }
    static void SetRemote(auto&& edit) {
        VorlixKitGameConfig config;
        edit(config);
        VorlixKit::SetGameConfig(config);
    }

    void Step(int frames = 1, float dt = 1.0f / 120) {
        for (int i = 0; i < frames; ++i) engine_.Step(dt);
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    std::vector<std::string> errors;
    std::shared_ptr<engine::Template> bulletTemplate, gunTemplate;

private:
    int sink_ = 0;
    NoRoomBonuses noBonuses_;
};

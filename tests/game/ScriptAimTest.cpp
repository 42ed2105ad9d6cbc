// The aim of a script's "aim" taps: a shot along the hero's line names the enemy it would strike,
// never one whose bullet would also strike a hostage, and outside a run the tap keeps its point.
#include "game/ScriptAim.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "combat/core/Gun.h"
#include "combat/core/Projectile.h"
#include "combat/core/Threat.h"
#include "combat/core/Weapons.h"
#include "combat/hazards/Explosive.h"
#include "combat/spots/Hostage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "foundation/Var.h"
#include "game/Gameplay.h"
#include "level/hero/Player.h"
#include "support/GameBoot.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ScriptAimTest : public testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    ScriptAimTest() { testsupport::StartGame(); }
    ~ScriptAimTest() override { engine::Sdk::Shutdown(); }

    // A 0.5 m box on `layer` at x, y.
    static GameObject& Box(GameObject& root, const char* layer, float x, float y) {
        GameObject& o = GameObject::Create(layer, &root.GetTransform());
        o.SetLayer(engine::Layers::NameToLayer(layer));
        o.GetTransform().SetPosition({x, y, 0});
        o.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        return o;
    }
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
};

TEST_F(ScriptAimTest, AShotNamesTheFirstLivingTargetUnlessAHostageIsOnTheBulletsPath) {
    struct Case {
        const char* what;
        std::vector<std::string> scene;  // "enemy@x", "dead@x", "hostage@x", "wall@x", "barrel@x", "hostage^x" (above)
        std::optional<float> target;     // x of the struck face
        bool hostage;
    } cases[] = {
        {"an enemy in reach", {"enemy@3"}, 2.75f, false},
        {"a hostage in front", {"hostage@2", "enemy@4"}, {}, true},
        {"a hostage behind: bullets pass through enemies", {"enemy@2", "hostage@4"}, {}, true},
        {"a wall stops the bullet before the hostage", {"enemy@2", "wall@3", "hostage@4"}, 1.75f, false},
        {"a dead enemy is no target", {"dead@3"}, {}, false},
        {"past the bullet's reach", {"enemy@9"}, {}, false},
        {"a hostage past the reach is safe", {"enemy@3", "hostage@9"}, 2.75f, false},
        {"a barrel takes the bullet", {"barrel@3", "hostage@6"}, 2.75f, false},
        {"a barrel whose blast takes a hostage", {"barrel@3", "hostage^3"}, {}, true},
    };
    for (const Case& c : cases) {
        GameObject& root = GameObject::Create("Scene");
        for (const std::string& thing : c.scene) {
            const float x = std::stof(thing.substr(thing.find_first_of("@^") + 1));
            const bool above = thing.find('^') != std::string::npos;
            if (thing.starts_with("enemy")) Box(root, "Enemy", x, 1).AddComponent<Threat>();
            if (thing.starts_with("dead")) Box(root, "Enemy", x, 1).AddComponent<Threat>().Kill();
            if (thing.starts_with("hostage")) Box(root, "Enemy", x, above ? 2.5f : 1).AddComponent<Hostage>();
            if (thing.starts_with("wall")) Box(root, "Default", x, 1);
            if (thing.starts_with("barrel")) Box(root, "Explodable", x, 1).AddComponent<Explosive>().radius = 2;
        }
        engine_.Step(1.0f / 60);
        const ScriptAim::Shot shot = ScriptAim::Cast({0, 1, 0}, {1, 0, 0}, 7.5f);
        EXPECT_EQ(shot.hostage, c.hostage) << c.what;
        ASSERT_EQ(shot.target.has_value(), c.target.has_value()) << c.what;
        if (c.target) {
            EXPECT_NEAR(shot.target->x, *c.target, 0.01f) << c.what;
        }
        engine::Destroy(&root);
        engine_.Step(1.0f / 60);
    }
}

using ScriptAimSceneTest = testsupport::GameSceneFixture;

// Before the run (the level waits for its start tap) the tap keeps the script's point, a menu tap
// too; once the hero runs with his gun off there is nothing to shoot, so the tap is skipped; a
// menu tap is skipped all through the run, even with an enemy on the line.
TEST_F(ScriptAimSceneTest, OutsideARunTheTapKeepsItsPointAndARunWithoutATargetSkipsIt) {
    Seconds(2);
    ASSERT_EQ(Gameplay::Instance()->GetState(), Gameplay::State::Ready);
    const engine::Vector2 middle(540, 1200);
    EXPECT_EQ(ScriptAim::Aim(middle), std::optional(middle));
    EXPECT_EQ(ScriptAim::Aim(middle, true), std::optional(middle));
    Tap(middle.x, middle.y);
    ASSERT_EQ(Gameplay::Instance()->GetState(), Gameplay::State::Moving);
    EXPECT_EQ(ScriptAim::Aim(middle), std::nullopt);
    bool aimedOnce = false;
    for (int frame = 0; frame < 60 * 30 && !aimedOnce; ++frame) {
        Seconds(1.0f / 60);
        if (ScriptAim::Aim(middle).has_value() && Gameplay::Instance()->GetState() == Gameplay::State::Moving) {
            aimedOnce = true;
            EXPECT_EQ(ScriptAim::Aim(middle, true), std::nullopt);
        }
    }
    EXPECT_TRUE(aimedOnce) << "the first window's enemy never came onto the line";
}

// A burst gun's later bullets leave while the hero runs on at the slowed time scale, so the aim
// looks past the reach by the run at that scale, not at full speed: a captive standing between
// the two stays out of the burst's way and the enemy before him is shot.
class ScriptAimBurstTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Var::SetInt(Var::selected_weapon, int(WeaponType::Mp5));  // two guns, three bullets a shot
        engine::SceneManager::LoadScene("Gameplay");
        Step();
    }
};

TEST_F(ScriptAimBurstTest, ACaptivePastTheReachByMoreThanTheSlowedRunIsNotInTheWay) {
    Seconds(2);
    ASSERT_EQ(Gameplay::Instance()->GetState(), Gameplay::State::Ready);
    const engine::Vector2 middle(540, 1200);
    Tap(middle.x, middle.y);
    bool aimed = false;
    for (int frame = 0; frame < 60 * 30 && !aimed; ++frame) {
        Step();
        aimed = ScriptAim::Aim(middle).has_value() && engine::Time::TimeScale() < 0.9f;
    }
    ASSERT_TRUE(aimed) << "the first window's enemy never came onto the line in slow motion";
    Player& hero = *Gameplay::Instance()->GetPlayer();
    const Weapons& weapons = *hero.GetComponent<Weapons>();
    ASSERT_EQ(weapons.Guns().size(), 2u);
    Gun& gun = *weapons.Guns()[0].Get();
    ASSERT_EQ(gun.GetBulletsPerShot(), 3);
    const float reach = gun.bullet->Prototype().GetComponent<Projectile>()->flyDistance;
    const float volley = gun.GetShotDelay() * 3;  // the other gun and two more bullets leave later
    const float slowed = hero.GetSpeed() * engine::Time::TimeScale() * volley, full = hero.GetSpeed() * volley;
    ASSERT_GT(full - slowed, 0.3f);
    Vector3 origin = gun.GetForword()->Position(), direction = weapons._targeting->Right();
    origin.z = direction.z = 0;
    direction = glm::normalize(direction);
    // A thin captive, well above the bullet's ball, between the two reckonings.
    GameObject& captive = GameObject::Create("Captive");
    captive.SetLayer(engine::Layers::NameToLayer("Enemy"));
    captive.GetTransform().SetPosition(origin + direction * (reach + (slowed + full) / 2));
    captive.GetTransform().SetRotation(engine::Quaternions::LookRotation(direction, {0, 1, 0}));
    captive.AddComponent<engine::BoxCollider>().size = {1, 1, 0.05f};
    captive.AddComponent<Hostage>();
    Step();
    ScriptAim::Reset();  // forget the bullet the first hint sent
    ScriptAim::Install();
    EXPECT_TRUE(ScriptAim::Aim(middle).has_value()) << "the captive stands past the slowed run";
    captive.GetTransform().SetPosition(origin + direction * (reach + slowed / 2));
    Step();
    ScriptAim::Reset();
    ScriptAim::Install();
    EXPECT_EQ(ScriptAim::Aim(middle), std::nullopt) << "a captive within the slowed run is in the way";
}

}  // namespace

// The kinds of gun and their companions: the thrown weapon, the gravity gun, the charge glow, the
// BFG's portal, and the skins a gun wears.
#include "GunFixture.h"
#include "combat/core/GunChargeEffect.h"
#include "combat/core/WeaponSkin.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/guns/BFGGun.h"
#include "combat/guns/GravityGun.h"
#include "combat/guns/Throwable.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "level/modifiers/ISpawner.h"

namespace {

using engine::Vector3;

// Tests gun variants by building a model from JSON, firing or toggling it, then stepping the
// engine at 120 frames a second to see what changed. MakeGun swaps the component in the fixture's
// plain model, so the earlier cases need no game data. The last two instantiate the GameResources
// prefab and step a frame first, because they go through catalogue records and skins. Static
// events, such as a spawner being reached or a skin being updated, are raised by hand.
class GunKindsTest : public GunFixture {
protected:
    // A gun model of `kind` with one "ShootPoint", a mesh, and `fields`.
    engine::GameObject& MakeGun(const std::string& kind, engine::Json fields = engine::Json::object()) {
        engine::Json json = GunJson("Test" + kind, 1);
        fields["type"] = kind;
        // GunJson puts its single "Gun" component at index 0, so this replaces it and the model
        // carries only `kind`. The type is written into `fields` just before, so it wins over a
        // "type" the caller passed.
        json["components"][0] = fields;
        json["children"].push_back({{"name", "Mesh"}, {"components", engine::Json::array({{{"type", "MeshRenderer"}}})}});
        // Instantiate gets a raw pointer, so the vector keeps a share of each template for the
        // length of the test.
        templates_.push_back(Make(json));
        return *engine::Instantiate(templates_.back().get());
    }
    std::vector<std::shared_ptr<engine::Template>> templates_;
};

TEST_F(GunKindsTest, AThrownWeaponHidesAtTheThrowComesBackAndNeverReloads) {
    Throwable& gun = *MakeGun("Throwable", {{"_hideDuration", 0.5}, {"_hideDelay", 0}}).GetComponent<Throwable>();
    gun.bullet = bulletTemplate;
    EXPECT_FALSE(gun.CanReload());
    EXPECT_TRUE(gun.IsShown());
    gun.Shoot({1, 0, 0}, "PlayerProjectile", true);
    EXPECT_FALSE(gun.IsShown()) << "gone from the hand at the throw";
    // 54 frames are 0.45 s, just short of the 0.5 s hide; the 12 frames after that bring it to
    // 0.55 s, just past it.
    Step(int(0.45f * 120));
    EXPECT_FALSE(gun.IsShown());
    Step(int(0.1f * 120));
    EXPECT_TRUE(gun.IsShown()) << "back after the hide duration";
}

TEST_F(GunKindsTest, AGravityGunShowsANewMissileAfterEachThrowGrowingFromNothing) {
    engine::GameObject& object = MakeGun("GravityGun");
    GravityGun& gun = *object.GetComponent<GravityGun>();
    engine::GameObject& holder = engine::GameObject::Create("Holder", &object.GetTransform());
    const engine::Json shown = {{"name", "Shown"}};
    templates_.push_back(Make(shown));
    gun.projectileHolder = &holder.GetTransform();
    // Both options share the same templates and scale, so the checks below hold whichever one the
    // gun shows.
    gun.options = {{templates_.back(), bulletTemplate, 2}, {templates_.back(), bulletTemplate, 2}};
    gun.UpdateProjectile();
    Step();
    ASSERT_EQ(holder.GetTransform().ChildCount(), 1);
    engine::Transform& first = *holder.GetTransform().GetChild(0);
    // One frame into the growth the scale must still be short of 2; the 30 frames that follow are
    // 0.25 s, enough for the full 0.2 s.
    EXPECT_LT(first.LocalScale().x, 2.0f);
    Step(int(0.25f * 120));
    EXPECT_FLOAT_EQ(first.LocalScale().x, 2.0f) << "grown to scaleTo in 0.2 s";
    gun.Shoot({1, 0, 0}, "PlayerProjectile", true);
    Step();
    EXPECT_EQ(Bullets().size(), 1u);
    ASSERT_EQ(holder.GetTransform().ChildCount(), 1) << "the thrown one is replaced";
    // Only the address of the old missile is compared; `first` must not be read after the throw,
    // since its object may be gone.
    EXPECT_NE(holder.GetTransform().GetChild(0), &first);
}

TEST_F(GunKindsTest, TogglingAChargeGlowOffTwiceFlashesOnce) {
    engine::GameObject& object = MakeGun("Gun");
    GunChargeEffect& charge = object.AddComponent<GunChargeEffect>();
    engine::GameObject& on = engine::GameObject::Create("On", &object.GetTransform());
    engine::GameObject& off = engine::GameObject::Create("Off", &object.GetTransform());
    on.SetActive(false);
    off.SetActive(false);
    charge.onTargettingEffect = &on;
    charge.offTargettingEffect = &off;
    charge.Toggle(true);
    EXPECT_TRUE(on.ActiveSelf());
    charge.Toggle(false);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    Step(int(0.25f * 120));
    EXPECT_FALSE(off.ActiveSelf()) << "the flash lasts offTimer";
    // The glow is already off and its flash is over, so a toggle that ignored the current state
    // would light `off` again here.
    charge.Toggle(false);
    EXPECT_FALSE(off.ActiveSelf()) << "a second toggle off flashes nothing";
}

// A spawner whose place the test sets; while `at` is null it offers nowhere to put anyone.
class Spot : public ISpawner {
public:
    engine::Transform* at = nullptr;
    engine::Transform* GetSpawnPosition() override { return at; }
};

TEST_F(GunKindsTest, TheBfgThrowsItsVictimsOutOfThePortalOneByOneAtTheNextSpawner) {
    engine::GameObject& object = MakeGun("Gun");
    BFGGun& bfg = object.AddComponent<BFGGun>();
    std::vector<HumanEnemy*> enemies;
    for (int i = 0; i < 3; ++i) {
        // The victims start at x = 0, 1 and 2, so none counts as being at the portal's x = 20
        // before it is thrown out.
        enemies.push_back(&BareEnemy({float(i), 0, 0}));
        bfg.OnKill(*enemies.back());
    }
    ASSERT_EQ(bfg.Kills().size(), 3u);
    Spot nowhere;
    ISpawner::onSpawnableReached.Invoke(&nowhere);
    EXPECT_EQ(bfg.Kills().size(), 3u) << "a spawner with no place keeps them";
    engine::GameObject& portal = engine::GameObject::Create("Portal");
    portal.GetTransform().SetPosition({20, 0, 0});
    Spot spot;
    spot.at = &portal.GetTransform();
    ISpawner::onSpawnableReached.Invoke(&spot);
    // The list empties as soon as the spawner is reached, before the victims have moved; they come
    // out over the following frames.
    EXPECT_TRUE(bfg.Kills().empty());
    auto atPortal = [&] {
        int n = 0;
        for (HumanEnemy* e : enemies) n += e->GetTransform().Position().x == 20;
        return n;
    };
    Step();
    EXPECT_EQ(atPortal(), 1);
    // 12 frames are 0.1 s, room for exactly one more victim; releasing them all at once would
    // already fail the count of 1 above.
    Step(int(0.1f * 120));
    EXPECT_EQ(atPortal(), 2);
    Step(int(0.1f * 120));
    EXPECT_EQ(atPortal(), 3);
}

TEST_F(GunKindsTest, AStoredGunTheCatalogueLacksArmsTheHeroWithThePistolAndIsLoggedOnce) {
    engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
    Step();
    // 0 and 9999 both end with the Pistol, but only 9999 is worth a warning.
    for (const int stored : {0, 9999}) {
        SCOPED_TRACE(stored);
        Var::SetInt(Var::selected_weapon, stored);
        engine::LogCapture log;
        Weapons& weapons = MakeWeapons();
        weapons.UpdateWeapon("Player", nullptr);
        // The first call has already rewritten the stored selection to the Pistol, so this one
        // finds a gun the catalogue has. The count below covers both calls.
        weapons.UpdateWeapon("Player", nullptr);  // a later level: nothing more is logged
        ASSERT_FALSE(weapons.Guns().empty()) << "the hero is armed";
        ASSERT_NE(weapons.Guns()[0].Get(), nullptr);
        EXPECT_EQ(weapons.Guns()[0].Get()->GetData()->type, WeaponType::Pistol);
        EXPECT_EQ(Var::GetInt(Var::selected_weapon), int(WeaponType::Pistol)) << "the selection is the Pistol now";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), stored == 0 ? 0 : 1) << log.Text();
    }
}

TEST_F(GunKindsTest, AStaleSkinIndexFallsBackToTheDefaultSkinAndAWonSkinReskinsTheGunInHand) {
    engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
    Step();
    GameResources& resources = *GameResources::Instance();
    const WeaponsData::WeaponData* record = nullptr;
    // Takes the first record that has skins instead of naming a gun, so the test does not depend
    // on which guns the catalogue gives skins to.
    for (const auto& [type, data] : resources.weaponsMap)
        if (data && Weapons::GetSkin(*data)) {
            record = data;
            break;
        }
    ASSERT_TRUE(record) << "the catalogue has a gun with skins";
    const std::shared_ptr<WeaponSkin> set = Weapons::GetSkin(*record);
    ASSERT_GE(set->skins.size(), 2u);
    // 99 is past the end of the set and -1 before its start; both must give the first skin. The
    // error check sits between them, so it speaks for 99 alone.
    resources.unlocks.SetSelectedSkin(record->type, 99);
    EXPECT_EQ(Weapons::GetCurrentSkin(*record), &set->skins.front());
    EXPECT_FALSE(errors.empty()) << "logged";
    resources.unlocks.SetSelectedSkin(record->type, -1);
    EXPECT_EQ(Weapons::GetCurrentSkin(*record), &set->skins.front());

    Weapons& weapons = MakeWeapons();
    weapons.UpdateWeapon(record->type, "Player", nullptr);
    ASSERT_FALSE(weapons.Guns().empty());
    resources.unlocks.SetSelectedSkin(record->type, 1);
    // The selection is already 1, but the event names another type, so the gun in hand must keep
    // its look. Only the next event, with its own type, may change it.
    Weapons::OnSkinUpdated.Invoke(WeaponType(int(record->type) + 1));
    engine::MeshRenderer* look = weapons.Guns()[0].Get()->GetComponentInChildren<engine::MeshRenderer>(true);
    EXPECT_NE(look->GetMaterial().GetTexture("_MainTex"), set->skins[1]._texture) << "another gun's skin";
    Weapons::OnSkinUpdated.Invoke(record->type);
    for (const engine::Ref<Gun>& gun : weapons.Guns())
        EXPECT_EQ(gun.Get()->GetComponentInChildren<engine::MeshRenderer>(true)->GetMaterial().GetTexture("_MainTex"),
                  set->skins[1]._texture);
    // Puts the selection back to the first skin, so index 1 does not stay behind in the unlocks.
    resources.unlocks.SetSelectedSkin(record->type, 0);
}

}  // namespace

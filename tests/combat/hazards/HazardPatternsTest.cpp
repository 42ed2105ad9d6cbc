// The shipped pool patterns whose windows hold hazards, traps, movers and drones: each builds
// cleanly, is in the delivered pool, and can be won by the hero's shots. His bullets fly along his
// aim line in the plane z = 0 from chest height and pass through enemies, so a path hazard stands in
// that line, the window holds the gun on until the path hazards are gone, and no hittable that
// keeps stopping bullets after its hit (a shut laser trap, a fired arrow box) shields anything
// that still has to be shot.
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "HazardFixture.h"
#include "combat/core/Projectile.h"
#include "combat/core/Threat.h"
#include "combat/hazards/Explosive.h"
#include "combat/movers/EnemyMover.h"
#include "combat/spots/EnemySpot.h"
#include "combat/spots/Hostage.h"
#include "combat/spots/HostageSpot.h"
#include "combat/traps/Traps.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/Config.h"
#include "level/modifiers/ShootingMod.h"
#include "level/path/BezierSpline.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

constexpr float kLineLow = 1.0f, kLineHigh = 1.7f;  // the band the level shots cross

std::vector<std::string> HazardPatterns() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(SLOWMO_ASSET_DIR) / "Prefabs/Patterns/Default/random"))
        if (const std::string stem = entry.path().stem().string(); stem.starts_with("p_hz_")) names.push_back(stem);
    std::sort(names.begin(), names.end());
    return names;
}

bool InLine(const Vector3& p) { return std::abs(p.z) < 0.01f && p.y >= kLineLow && p.y <= kLineHigh; }

class HazardPatternsTest : public HazardFixture {
protected:
    GameObject* Build(const std::string& name) {
        const auto made = engine::Resources::Load<engine::Template>("Prefabs/Patterns/Default/random/" + name);
        return made ? engine::Instantiate(made.get()) : nullptr;
    }
};

TEST_F(HazardPatternsTest, EachBuildsIsPooledAndCanBeWonByLevelShots) {
    const std::vector<std::string> names = HazardPatterns();
    ASSERT_GE(names.size(), 8u);
    int movers = 0, drones = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        errors.clear();
        EXPECT_TRUE(Var::heavyConfig.randomizerPatterns.Contains(name)) << "not in newlg_general_patterns";
        GameObject* pattern = Build(name);
        ASSERT_TRUE(pattern);
        Step();
        EXPECT_TRUE(errors.empty()) << errors.front();

        std::vector<ShootingMod*> windows = pattern->GetComponentsInChildren<ShootingMod>(true);
        ASSERT_EQ(windows.size(), 1u);
        ShootingMod& window = *windows[0];
        ASSERT_FALSE(window.threats.empty());
        for (const ShootingMod::Target& target : window.threats) EXPECT_TRUE(target.data.spot.Get()) << "a target without its spot";
        std::vector<const Hittable*> held;
        for (const engine::Ref<Hittable>& entry : window.hittables.list) {
            EXPECT_TRUE(entry.Get()) << "an unresolved hittable counts as gone and lets the window end";
            held.push_back(entry.Get());
        }

        // Path hazards: in the line, held by the window, and past the point the gun comes on.
        std::vector<Hittable*> mustShoot;
        for (Mine* mine : pattern->GetComponentsInChildren<Mine>(true)) mustShoot.push_back(mine);
        for (LaserTrap* laser : pattern->GetComponentsInChildren<LaserTrap>(true)) mustShoot.push_back(laser);
        for (Hittable* hazard : mustShoot) {
            const Vector3 at = hazard->GetTransform().Position();
            EXPECT_TRUE(InLine(at)) << hazard->GetGameObject().Path() << " is out of the line of fire";
            EXPECT_NE(std::find(held.begin(), held.end(), hazard), held.end())
                << hazard->GetGameObject().Path() << " is not in the window's hittables";
            EXPECT_GT(at.x, 16 * window.shootingRange.x + 1) << "reached before the gun is on";
        }

        // Nothing that has to be shot stands behind a box that keeps stopping bullets.
        std::vector<float> needed;
        for (Hittable* hazard : mustShoot) needed.push_back(hazard->GetTransform().Position().x);
        for (const ShootingMod::Target& target : window.threats)
            if (auto* spot = dynamic_cast<EnemySpot*>(target.data.spot.Get());
                spot && std::abs(spot->GetTransform().Position().z) < 0.01f && !spot->GetComponentInParent<Hanger>())
                needed.push_back(spot->GetTransform().Position().x);
        for (LaserTrap* laser : pattern->GetComponentsInChildren<LaserTrap>(true))
            for (const float x : needed)
                EXPECT_LE(x, laser->GetTransform().Position().x + 0.01f) << "shielded by " << laser->GetGameObject().Path();
        for (ArrowShooter* box : pattern->GetComponentsInChildren<ArrowShooter>(true))
            for (Hittable* hazard : mustShoot)
                EXPECT_LT(hazard->GetTransform().Position().x, box->GetTransform().Position().x)
                    << hazard->GetGameObject().Path() << " is shielded by " << box->GetGameObject().Path();

        movers += int(pattern->GetComponentsInChildren<EnemyMover>(true).size());
        drones += int(pattern->GetComponentsInChildren<DroneSpot>(true).size());
        engine::Destroy(pattern);
        Step();
    }
    EXPECT_GT(movers, 0) << "some enemies walk or fly their own paths";
    EXPECT_GT(drones, 0);
}

TEST_F(HazardPatternsTest, AShotHazardPutsTheEnemiesItIsPlacedForOutOfAction) {
    // Pattern, the hazard the hero shoots, and how many of the window's enemies it must put out.
    const struct {
        const char* pattern;
        const char* hazard;
        int out;
    } cases[] = {
        {"p_hz_barrels_1", "Window/Hazards/Barrel1", 3},
        {"p_hz_barrels_2", "Window/Hazards/Implosion1", 2},
        {"p_hz_arrows_1", "Window/Hazards/Arrows1", 3},
        {"p_hz_hanging_1", "Window/Hazards/Hang/Cleat", 2},
        {"p_hz_mines_1", "Window/Hazards/Mine1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        GameObject* pattern = Build(c.pattern);
        ASSERT_TRUE(pattern);
        ShootingMod& window = *pattern->GetComponentInChildren<ShootingMod>();
        std::mt19937 seed(3);
        std::vector<EnemySpot*> spots;
        for (ShootingMod::Target& target : window.threats) {
            auto* spot = dynamic_cast<EnemySpot*>(target.data.spot.Get());
            ASSERT_TRUE(spot);
            spot->Create(seed);
            ASSERT_TRUE(spot->GetEnemy());
            spots.push_back(spot);
        }
        Step(30);  // standing a while changes nothing
        engine::Transform* at = pattern->GetTransform().Find(c.hazard);
        ASSERT_TRUE(at);
        Hittable* hazard = at->GetGameObject().GetComponent<Hittable>();
        ASSERT_TRUE(hazard);
        hazard->OnHit(FarBullet(1));
        Step(60);
        int out = 0;
        for (EnemySpot* spot : spots) out += !spot->IsActive();
        EXPECT_GE(out, c.out);
        engine::Destroy(pattern);
        Step();
    }
}

}  // namespace

// Every shipped pattern's windows: one window per segment; each window lies in the bullets' plane
// z = 0; and each target standing still can be struck by a shot along the hero's aim line (the
// window's sweep at that progress) from inside the shooting range, early enough that the bullet
// lands before the target's own shot, with no hostage on that line within the bullets' reach.
namespace {

constexpr float kGunAhead = 0.8f, kGunHeight = 1.45f, kReach = 7.5f, kBulletSpeed = 50, kHeroSpeed = 10;

std::vector<std::string> AllPatterns() {
    std::vector<std::string> names;
    for (const char* folder : {"Default/random", "First"})
        for (const auto& entry : fs::directory_iterator(fs::path(SLOWMO_ASSET_DIR) / "Prefabs/Patterns" / folder))
            names.push_back(std::string(folder) + "/" + entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a shot from `origin` along `direction` strikes first among threats, before solid geometry:
// the threat struck by the shot at its aim, and whether a living hostage lies on the way.
struct Struck {
    std::vector<const Threat*> threats;
    bool hostage = false;
};
Struck Shot(const Vector3& origin, const Vector3& direction) {
    const std::uint32_t mask = engine::Layers::Mask({"Default", "Enemy"});
    Struck struck;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, direction, kReach, mask, engine::QueryTriggerInteraction::Collide)) {
        if (Projectile::CheckLayer(*hit.collider, "Default")) {
            if (hit.collider->isTrigger) continue;
            break;
        }
        if (const Threat* threat = hit.collider->GetComponentInParent<Threat>()) {
            if (hit.collider->GetComponentInParent<Hostage>()) struck.hostage = true;
            else struck.threats.push_back(threat);
        }
    }
    return struck;
}

bool Carried(const engine::Component& spot) {
    return spot.GetComponentInParent<EnemyMover>() || spot.GetComponentInParent<EnemyFlyer>() ||
           spot.GetComponentInParent<Hanger>() || spot.GetComponentInParent<Baloon>() ||
           dynamic_cast<const DroneSpot*>(&spot);
}

// A shot along the window's aim line with the hero at progress p strikes `enemy`, no hostage on
// its way, and lands before `shootAt`.
bool StrikesInTime(const ShootingMod& window, const BezierSpline& spline, float length, float p, const Threat& enemy,
                   float shootAt) {
    const Vector3 run = glm::normalize(spline.GetAccurateDirection(p));
    Vector3 origin = spline.GetAccuratePoint(p) + run * kGunAhead + Vector3(0, kGunHeight, 0);
    origin.z = 0;
    const Vector3 direction = engine::Quaternions::Euler(0, 0, window.GetEasedAngle(p)) * Vector3(1, 0, 0);
    const Struck shot = Shot(origin, direction);
    if (shot.hostage || std::find(shot.threats.begin(), shot.threats.end(), &enemy) == shot.threats.end()) return false;
    const float flight = glm::distance(origin, enemy.GetTransform().Position()) / kBulletSpeed;
    return p + flight * kHeroSpeed / length <= shootAt;
}

}  // namespace

TEST_F(HazardPatternsTest, EveryWindowsTargetsCanBeStruckAlongTheSweepBeforeTheyShoot) {
    const std::vector<std::string> names = AllPatterns();
    ASSERT_GE(names.size(), 40u);
    int sweeps = 0, spins = 0, captives = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto made = engine::Resources::Load<engine::Template>("Prefabs/Patterns/" + name);
        ASSERT_TRUE(made);
        GameObject* pattern = engine::Instantiate(made.get());
        if (auto* set = pattern->GetComponent<PathSegmentSet>()) {
            set->Init();
            set->Snap();
        }
        std::mt19937 seed(5);
        for (HostageSpot* spot : pattern->GetComponentsInChildren<HostageSpot>(true)) spot->Create(seed);
        for (PathSegment* segment : pattern->GetComponentsInChildren<PathSegment>(true)) {
            const std::vector<ShootingMod*> windows = segment->GetGameObject().GetComponents<ShootingMod>();
            EXPECT_LE(windows.size(), 1u) << segment->GetGameObject().Path() << " holds two windows";
            for (ShootingMod* window : windows)
                for (ShootingMod::Target& target : window->threats)
                    if (auto* spot = dynamic_cast<EnemySpot*>(target.data.spot.Get()); spot && !spot->GetEnemy())
                        spot->Create(seed);
        }
        Step(2);  // the colliders are known to the world

        for (ShootingMod* window : pattern->GetComponentsInChildren<ShootingMod>(true)) {
            const std::string at = window->GetGameObject().Path();
            const auto* spline = window->GetComponent<BezierSpline>();
            ASSERT_TRUE(spline) << at;
            sweeps += window->minAngle != window->maxAngle;
            spins += window->flips != 0;
            captives += int(window->GetGameObject().GetComponentsInChildren<HostageSpot>(true).size());
            for (const Vector3& point : spline->GetPoints())
                EXPECT_NEAR((spline->GetTransform().LocalToWorld() * glm::vec4(point, 1)).z, 0, 0.05f)
                    << at << " leaves the bullets' plane";
            const float length = glm::distance(spline->GetAccuratePoint(0), spline->GetAccuratePoint(1));
            for (const ShootingMod::Target& target : window->threats) {
                auto* spot = dynamic_cast<EnemySpot*>(target.data.spot.Get());
                if (!spot || Carried(*spot) || !spot->GetEnemy()) continue;
                const Threat* enemy = spot->GetEnemy();
                bool struck = false;
                for (float p = window->shootingRange.x; p <= std::min(target.data.shootAt, window->shootingRange.y) && !struck;
                     p += 0.0025f)
                    struck = StrikesInTime(*window, *spline, length, p, *enemy, target.data.shootAt);
                EXPECT_TRUE(struck) << spot->GetGameObject().Path() << " cannot be struck, sparing the hostages, before "
                                    << target.data.shootAt;
            }
        }
        engine::Destroy(pattern);
        Step();
    }
    EXPECT_GT(sweeps, 10) << "windows that sweep the aim";
    EXPECT_GT(spins, 1) << "windows that spin the hero";
    EXPECT_GT(captives, 2) << "hostages among the enemies";
}

// The walkers and drones that start when the hero enters their pattern stand, at each point of the
// window, where the time since then has taken them (the hero and they both move in game time): the
// pattern is played frame by frame with the hero's run reckoned from that time, and each moving
// target is struck along the sweep, with no hostage on the bullet's way, before his shot.
TEST_F(HazardPatternsTest, MovingTargetsCrossTheSweepBeforeTheyShoot) {
    constexpr float kDt = 1.0f / 60;
    int moving = 0;
    for (const std::string& name : AllPatterns()) {
        const auto made = engine::Resources::Load<engine::Template>("Prefabs/Patterns/" + name);
        ASSERT_TRUE(made) << name;
        GameObject* pattern = engine::Instantiate(made.get());
        auto* set = pattern->GetComponent<PathSegmentSet>();
        bool starts = false;
        for (const EnemyMover* mover : pattern->GetComponentsInChildren<EnemyMover>(true)) starts |= !mover->autorun;
        if (!set || !starts) {
            engine::Destroy(pattern);
            Step();
            continue;
        }
        SCOPED_TRACE(name);
        set->Init();
        set->Snap();
        std::mt19937 seed(5);
        for (HostageSpot* spot : pattern->GetComponentsInChildren<HostageSpot>(true)) spot->Create(seed);
        for (ShootingMod* window : pattern->GetComponentsInChildren<ShootingMod>(true))
            for (ShootingMod::Target& target : window->threats)
                if (auto* spot = dynamic_cast<EnemySpot*>(target.data.spot.Get())) spot->Create(seed);
        Step(2);

        // Where each window starts along the pattern, and what of it moves by itself.
        struct Moving {
            const ShootingMod* window;
            const BezierSpline* spline;
            float start, length;
            const Threat* enemy;
            float shootAt;
            bool struck = false;
        };
        std::vector<Moving> targets;
        float along = 0;
        for (PathSegment* segment : pattern->GetComponentsInChildren<PathSegment>(true)) {
            if (ShootingMod* window = segment->GetComponent<ShootingMod>()) {
                const auto* spline = window->GetComponent<BezierSpline>();
                ASSERT_TRUE(spline);
                for (const ShootingMod::Target& target : window->threats) {
                    auto* spot = dynamic_cast<EnemySpot*>(target.data.spot.Get());
                    const EnemyMover* mover = spot ? spot->GetComponent<EnemyMover>() : nullptr;
                    if (!mover || mover->autorun || !spot->GetEnemy()) continue;
                    targets.push_back({window, spline, along, segment->Distance, spot->GetEnemy(), target.data.shootAt});
                }
            }
            along += segment->Distance;
        }
        for (ShootingMod* window : pattern->GetComponentsInChildren<ShootingMod>(true))
            for (ShootingMod::Target& target : window->threats)
                if (IEnemySpot* spot = target.data.spot.Get()) spot->OnPlayerEntersPattern();

        for (float t = 0; t * kHeroSpeed < along; t += kDt) {
            Step(1, kDt);
            for (Moving& m : targets) {
                const float p = (t * kHeroSpeed - m.start) / m.length;
                if (m.struck || p < m.window->shootingRange.x || p > std::min(m.shootAt, m.window->shootingRange.y)) continue;
                m.struck = StrikesInTime(*m.window, *m.spline, m.length, p, *m.enemy, m.shootAt);
            }
        }
        for (const Moving& m : targets)
            EXPECT_TRUE(m.struck) << m.enemy->GetGameObject().Path() << " is never struck before " << m.shootAt;
        moving += int(targets.size());
        engine::Destroy(pattern);
        Step();
    }
    EXPECT_GE(moving, 4) << "walkers and drones in the sweeps";
}

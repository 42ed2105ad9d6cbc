/*
 * Connects combat, level and controller events to the Stats handlers, reducing the objects they
 * carry to plain values such as a category, a kind name or a hostage count. The subscriptions live
 * in one shared list, which owns them: clearing it disconnects them together. The same file builds
 * the level snapshot that the analytics events send.
 */
#include "game/StatsWiring.h"

#include <vector>

#include "combat/core/Weapons.h"
#include "combat/enemies/Enemy.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/hazards/Explosive.h"
#include "combat/spots/Hostage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/Debugger.h"
#include "foundation/Stats.h"
#include "game/Gameplay.h"
#include "game/LevelHandler.h"
#include "level/hero/Player.h"
#include "level/modifiers/Hittable.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"
#include "level/patterns/Level.h"

namespace game {

namespace {

std::vector<engine::Subscription> g_subscriptions;

std::string ModeName(Level::Type type) {
    switch (type) {
        case Level::Type::Simple: return "simple";
        case Level::Type::Boss: return "boss";
        case Level::Type::Bonus: return "bonus";
        case Level::Type::SecretMission: return "secretmission";
    }
    // A type outside the cases above is reported as its number, so 7 becomes "7".
    return std::to_string(int(type));
}

}  // namespace

void WireStats() {
    // Has to come first: a subscription left from an earlier boot would count each kill twice.
    ResetStatsWiring();
    Stats::Init();
    auto& s = g_subscriptions;
    s.push_back(Enemy::OnEnemyKilled.Subscribe(
        [](Enemy* enemy) {
            Stats::OnEnemyKilled(enemy->type, Stats::SelectedGunCategory());
            engine::Log::Info("stats: a kill of category ", int(enemy->type), " counted");
        }));
    s.push_back(HumanEnemy::OnHeadshotDeath.Subscribe(
        [](HumanEnemy*) { Stats::OnHeadshotDeath(Stats::SelectedGunCategory()); }));
    s.push_back(Explosive::OnExploded.Subscribe([](Explosive*) { Stats::OnExploded(); }));
    // Counted under the hit object's own kind: a balloon as "Baloon", never as its base "Explosive".
    s.push_back(Hittable::OnHitEvent.Subscribe([](Hittable* hit, Projectile*) {
        if (hit) Stats::OnHitEvent(hit->KindName());
    }));
    s.push_back(Player::OnPatternFinished.Subscribe([](PathSegmentSet* pattern) {
        if (pattern) Stats::OnPatternFinished(AliveHostages(pattern->GetGameObject()));
    }));
    s.push_back(Gameplay::OnLevelCompleted.Subscribe(
        [](Level::Type) { Stats::OnLevelCompleted(Stats::SelectedGunCategory()); }));
    // Assigned rather than subscribed, so a second boot replaces it and ResetStatsWiring leaves it
    // in place. It looks up the controller at each call and answers false while there is no
    // controller or handler.
    Utils::FpsCounterUi::levelStarted = [] {
        const Gameplay* gameplay = Gameplay::Instance();
        return gameplay && gameplay->Handler() && gameplay->Handler()->LevelStarted();
    };
    s.push_back(Weapons::OnBulletFired.Subscribe([](const Weapons::WeaponData* gun) {
        // The category comes from the gun that fired, not from the selected gun as for kills; a
        // null gun counts as Invalid.
        Stats::OnBulletFired(gun ? gun->category : WeaponCategory::Invalid);
    }));
}

int AliveHostages(const engine::GameObject& pattern) {
    int alive = 0;
    for (const Hostage* hostage : pattern.GetComponentsInChildren<Hostage>())  // active ones only
        alive += hostage->IsAlive();
    return alive;
}

void ResetStatsWiring() { g_subscriptions.clear(); }

AnalyticsLogger::LevelInfo AnalyticsLevel(const Level* level, const Player* player) {
    AnalyticsLogger::LevelInfo info;
    if (level) {
        info.mode = ModeName(level->GetLevelType());
        info.patterns = level->GetPatternsList();
    }
    if (player) {
        info.heroGun = player->GetCurrentWeaponId();
        // The pattern is found by climbing from the hero's current segment; with no segment, or
        // one outside a set, patternName keeps its default.
        if (const PathSegment* segment = player->GetCurrentPathSegment())
            if (const PathSegmentSet* pattern = segment->GetComponentInParent<PathSegmentSet>(true))
                info.patternName = pattern->GetGameObject().Name();
    }
    return info;
}

}  // namespace game

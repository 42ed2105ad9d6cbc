#pragma once
// The spot of a shooting window's target. The level build calls Create on the spots it chooses:
// the spot instantiates the enemy template under itself (layer "Enemy"), gives it the spot's
// category and hit points and a look drawn by weight from its category's variation page, and from
// then on answers for it to the window (IEnemySpot). A spot left without an enemy counts as out.
//
// Faults: a page that is missing, empty or whose weights sum to 0 or less creates nothing (the
// message is given once per page); a second Create keeps the first enemy.
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "combat/enemies/Enemy.h"
#include "combat/spots/EnemyVariations.h"
#include "combat/spots/ObjectSpot.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "foundation/EnemyCategory.h"
#include "level/modifiers/IEnemySpot.h"

class EnemySpot : public ObjectSpot, public IEnemySpot {
public:
    bool hooked = false;      // the enemy hangs on a hook
    bool betterAim = false;   // the enemy aims where the hero will be
    engine::Ref<Enemy> _enemy;
    bool _active = true;      // cleared by Deactivate
    EnemyCategory category = EnemyCategory::Default;
    std::int32_t lives = 1;
    float freezeRotation = 0;  // degrees: the facing of a gunless enemy
    ENGINE_FIELDS_BASE(ObjectSpot, hooked, betterAim, _enemy, _active, category, lives, freezeRotation)

    // The pages loaded per category ("Data/Enemies/<Rare|Boss|Default>/"), kept for the run.
    static inline std::map<EnemyCategory, std::vector<std::shared_ptr<EnemyVariations>>> variantMap;

    void Create(std::mt19937& randomizer) override;
    virtual Enemy* CreateEnemy();
    virtual std::string GetEnemyPrefabName() const { return "Enemy"; }
    virtual bool CanShowHooked() const { return category == EnemyCategory::Default || category == EnemyCategory::Boss; }
    virtual bool ValidateCategory(EnemyCategory c) const { return c == EnemyCategory::Default || c == EnemyCategory::Boss; }
    virtual std::string ErrorMsg() const { return "Choose type based on spot class: Default or Boss"; }
    bool FreezeAim() const { return category == EnemyCategory::Rare; }

    // ---- IEnemySpot ----
    bool SetEnemyLives(int hp) override;
    bool IsActive() override;
    bool IsDeadly() override;
    IShootingTarget* GetTarget() override { return _enemy.Get(); }
    Threat* GetThreat() override { return _enemy.Get(); }
    void Appear() override;
    void SetPlayer(Player* player) override;
    void Shoot(bool miss) override;
    // Starts the spot's mover (IEnemyMover) when it does not start by itself.
    void OnPlayerEntersPattern() override;
    // Hidden with the balloon that carries it, if any: an empty balloon would fly off on its own.
    void HideSpot() override;

    void Deactivate() { _active = false; }
    Enemy* GetEnemy() const { return _enemy.Get(); }

    // The category's page in the current world (EnemyVariations::ForWorld), loading it once.
    const EnemyVariations* GetVariant() const;
    // A gunless enemy's facing: `freezeRotation` when the spot's yaw (0..360) is below 180, else
    // 360 - freezeRotation.
    static float FacingFor(float spotYaw, float freezeRotation);

    // One message per `key` for the run (a broken page would otherwise log at every spot).
    static void ErrorOnce(const std::string& key, const std::string& message);
    static void ResetStatics();

protected:
    // The template `name` under the spot at local zero on the layer "Enemy"; null, logged, when the
    // template is missing or carries no Enemy (the object is then removed).
    Enemy* InstantiateEnemy(std::string_view name);

private:
    static inline std::set<std::string, std::less<>> reported_;
};

// A drone's spot: the template "Drone", variant 0, nothing drawn.
class DroneSpot : public EnemySpot {
public:
    void Create(std::mt19937& randomizer) override;
    std::string GetEnemyPrefabName() const override { return "Drone"; }
    bool ValidateCategory(EnemyCategory c) const override { return c == EnemyCategory::Drone; }
    std::string ErrorMsg() const override { return "Choose type based on spot class: Drone"; }
};

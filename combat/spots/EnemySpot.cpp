/*
 * Fills a spot with an enemy and then passes the level's calls on to it. Create chooses a
 * variation page and a variant, builds the enemy from its template below the spot and sets it up;
 * a drone spot skips the choice of look. Later calls go through the _enemy reference and have no
 * effect on an enemy when none was made or it is gone. Missing data is logged and leaves the spot
 * empty.
 */
#include "combat/spots/EnemySpot.h"

#include <cmath>

#include "combat/enemies/HumanEnemy.h"
#include "combat/enemies/IEnemyMover.h"
#include "combat/spots/ISpotCarrier.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "foundation/GameResources.h"
#include "foundation/Utilities.h"
#include "level/world/WorldController.h"

namespace {
std::string_view FolderOf(EnemyCategory category) {
    switch (category) {
        case EnemyCategory::Rare: return "Data/Enemies/Rare";
        case EnemyCategory::Boss: return "Data/Enemies/Boss";
        default: return "Data/Enemies/Default";
    }
}
}  // namespace

void EnemySpot::ErrorOnce(const std::string& key, const std::string& message) {
    // The insert succeeds only for a new key, so fifty spots lacking the same template log one
    // error until ResetStatics clears the keys.
    if (reported_.insert(key).second) engine::Log::Error(message);
}

void EnemySpot::ResetStatics() {
    // After this the next GetVariant loads its pages again, and errors already reported can be
    // logged again.
    variantMap.clear();
    reported_.clear();
}

const EnemyVariations* EnemySpot::GetVariant() const {
    // A category's folder is loaded on first use and kept, even when it held no pages. Without a
    // WorldController the page for World_0 is chosen.
    auto it = variantMap.find(category);
    if (it == variantMap.end())
        it = variantMap.emplace(category, engine::Resources::LoadAll<EnemyVariations>(FolderOf(category))).first;
    WorldController* world = WorldController::Instance();
    return EnemyVariations::ForWorld(it->second, world ? world->GetWorldId() : WorldId::World_0);
}

float EnemySpot::FacingFor(float spotYaw, float freeze) {
    // fmod keeps the sign of its input, so 360 is added before the second call: -90 becomes 270,
    // while 90 goes through 450 back to 90.
    const float yaw = std::fmod(std::fmod(spotYaw, 360.0f) + 360.0f, 360.0f);
    // With a freeze of 30, a spot yaw of 90 gives 30 and a yaw of 270 gives the mirrored 330.
    return yaw < 180 ? freeze : 360 - freeze;
}

Enemy* EnemySpot::InstantiateEnemy(std::string_view name) {
    GameResources* resources = GameResources::Instance();
    // Without GameResources the template is loaded directly by its path.
    const GameResources::TemplatePtr prefab =
        resources ? resources->GetEnemy(name) : engine::Resources::Load<engine::Template>("Enemies/" + std::string(name));
    if (!prefab) {
        ErrorOnce("template " + std::string(name), "EnemySpot: there is no enemy template 'Enemies/" + std::string(name) +
                                                       "'; spots that need it stay empty. Add the template.");
        return nullptr;
    }
    engine::GameObject* object = Utilities::CreateObject(prefab.get(), &GetTransform(), false, "Enemy");
    Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
    if (!enemy) {
        ErrorOnce("component " + std::string(name), "EnemySpot: the template 'Enemies/" + std::string(name) +
                                                        "' carries no Enemy component; spots that need it stay empty");
        // The object was already created below the spot, so it has to be removed for the spot to
        // stay empty.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    object->GetTransform().SetLocalPosition(engine::Vector3(0));
    return enemy;
}

Enemy* EnemySpot::CreateEnemy() {
    Enemy* enemy = InstantiateEnemy(GetEnemyPrefabName());
    if (!enemy) return nullptr;
    // Storing the enemy here is what stops a second Create; after a failed attempt _enemy stays
    // unset, so a later call tries again.
    _enemy = enemy;
    enemy->type = category;
    enemy->SetLives(float(lives));
    return enemy;
}

void EnemySpot::Create(std::mt19937& randomizer) {
    if (_enemy) return;  // listed twice: created once
    // The look is chosen before the enemy is made (the same single draw as after): a page that
    // cannot give one leaves the spot empty instead of a character without a look.
    const EnemyVariations* page = GetVariant();
    if (!page) {
        ErrorOnce(std::string(FolderOf(category)), "EnemySpot: no variation page for this world in " +
                                                       std::string(FolderOf(category)) +
                                                       "; its spots stay empty. Add a general page.");
        return;
    }
    const std::optional<int> index = VariantChoice::For(page->variants, predefinedVariant, randomizer);
    if (!index) {
        ErrorOnce(std::string(FolderOf(category)) + "#weights",
                  "EnemySpot: the variation page in " + std::string(FolderOf(category)) +
                      " has no variant or its weights sum to 0 or less; its spots stay empty");
        return;
    }
    Enemy* enemy = CreateEnemy();
    if (!enemy) return;
    enemy->SetVariant(page->variants[std::size_t(*index)], *index);
    engine::Log::Info("EnemySpot ", GetGameObject().Path(), ": enemy variant ", *index);
    // Only a HumanEnemy takes these settings; another kind of Enemy keeps just its variant,
    // category and lives.
    if (HumanEnemy* human = dynamic_cast<HumanEnemy*>(enemy)) {
        if (page->avatar) human->SetAvatar(page->avatar);
        human->SetHooked(hooked, category);
        human->SetFreezeRotation(FacingFor(GetTransform().EulerAngles().y, freezeRotation));
        human->SetBetterAim(betterAim);
    }
}

// The random generator is left untouched, so a drone spot does not shift the variants drawn for
// other spots. The index is fixed at 0.
void DroneSpot::Create(std::mt19937&) {
    if (_enemy) return;
    if (Enemy* drone = CreateEnemy()) drone->variantIndex = 0;
}

// The result tells the caller whether there was an enemy to take the lives.
bool EnemySpot::SetEnemyLives(int hp) {
    Enemy* enemy = _enemy.Get();
    if (enemy) enemy->SetLives(float(hp));
    return enemy != nullptr;
}

void EnemySpot::HideSpot() {
    GetGameObject().SetActive(false);
    // The search starts at the parent, so a carrier on the spot's own object is not considered.
    // Inactive carriers count too.
    if (engine::Transform* parent = GetTransform().Parent())
        if (ISpotCarrier* carrier = parent->GetGameObject().GetComponentInParent<ISpotCarrier>(true))
            carrier->HideWithSpot();
}

bool EnemySpot::IsActive() {
    const Enemy* enemy = _enemy.Get();
    return enemy && enemy->IsAlive() && !enemy->IsStaggered() && _active;
}

bool EnemySpot::IsDeadly() {
    const Enemy* enemy = _enemy.Get();
    // Unlike IsActive, this does not ask whether the enemy is alive or staggered; having a gun is
    // enough.
    return enemy && enemy->HasGun();
}

void EnemySpot::Appear() {
    if (Enemy* enemy = _enemy.Get()) enemy->Appear();
}

void EnemySpot::SetPlayer(Player* player) {
    if (Enemy* enemy = _enemy.Get()) enemy->SetPlayer(player);
}

void EnemySpot::OnPlayerEntersPattern() {
    // The mover is looked up on the spot itself, not on the enemy, so it is called even when the
    // spot is empty.
    if (IEnemyMover* mover = GetComponent<IEnemyMover>()) mover->OnPlayerEnters();
}

void EnemySpot::Shoot(bool miss) {
    // The spot's _active flag blocks shooting, while Appear and SetPlayer reach the enemy
    // regardless of it.
    if (Enemy* enemy = _enemy.Get(); enemy && _active) enemy->Shoot(miss);
}

/*
 * Tracks the player's place on the main and secret tracks and derives from it the stage type, the
 * world's look and the designed pattern list. LoadLevel reads the saved progress, works out the
 * type and hands the level its list, or null when there is none. Start shows the look, and reads
 * the progress itself if that has not happened yet. NextStage and NextSecretStage move on and
 * save. The layout, the unlocked world and the current world are worked out on demand and kept, so
 * several getters change state.
 */
#include "level/world/WorldController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "foundation/Utilities.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "foundation/records/RoomBonus.h"
#include "level/camera/CameraController.h"
#include "screens/header/UINewWorld.h"

namespace {

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }

// At least 1, so the secret progress set in Load is not multiplied by zero or a negative number.
int SecretMissionsPerWorld() { return std::max(Remote().secret_missions_per_world, 1); }

engine::Transform* MainCameraTransform() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? &camera->GetTransform() : nullptr;
}

// The scene's camera rig; the main camera in a scene without one.
engine::Transform* LevelCameraTransform() {
    if (CameraController* rig = CameraController::Find()) return &rig->GetTransform();
    return MainCameraTransform();
}

}  // namespace

// ---- life cycle ----

void WorldController::Awake() {
    instance_ = this;
    SetLookSource(this);
    // The list is chosen once, at wake-up; a later change of the setting does not swap it.
    const std::string_view lists = Remote().secret_missions_with_checkpoints != 0
                                       ? "Levels/secret_missions_1_checkpoints"
                                       : "Levels/secret_missions_1";
    _secretLevels = engine::Resources::Load<LevelsList>(lists);
}

void WorldController::Start() {
    // The look depends on the stage: read the progress unless the level set-up has already.
    if (!_loaded) Load();
    const World* world = GetCurrentWorld();
    if (!world) {
        engine::Log::Error("WorldController on '", Name(),
                           "': no world to show; list the worlds in the scene");
        return;
    }
    if (engine::Image* image = background.Get()) image->sprite = world->background;
    AddBGElements(*world);
}

void WorldController::OnDestroy() {
    // A newer controller may have taken the pointer over, so it is cleared just when it still
    // names this one.
    if (instance_ == this) instance_ = nullptr;
    ClearLookSource(this);
}

// ---- progress ----

void WorldController::LoadLevel(Level& level) {
    // Comes first because the type and the list both depend on level_index.
    Load();
    const Level::Type type = GetCurrentLevelType();
    level.SetLevelType(type);
    level.Init(type == Level::Type::SecretMission ? GetSecretPattern() : GetPattern(type));
}

void WorldController::Load() {
    _loaded = true;
    _worldData = Var::LoadData<WorldData>(WORLD_DATA);
    _secretWorldData = Var::LoadData<WorldData>(SECRET_WORLD_DATA);

    // No record yet: the main track was set up for the six worlds of the first release, the secret
    // track for one world with the missions already counted.
    if (_worldData.max_worlds == 0) _worldData.max_worlds = 6;
    if (_secretWorldData.max_worlds == 0) {
        _secretWorldData.level_index = Var::GetInt(Var::secret_mission_level);
        _secretWorldData.max_worlds = 1;
    }

    // Worlds were added since: a player who had gone round the old worlds starts the first new one.
    const int worldCount = int(GetWorlds().size());
    // With 6 worlds recorded and 8 now, a player at world 9 is moved to index 6, the first new
    // world, at stage 0. A player at 6 is there already and keeps the stage.
    if (worldCount > _worldData.max_worlds) {
        if (Var::GetWorld() > _worldData.max_worlds) {
            Var::SetWorld(_worldData.max_worlds);
            _worldData.level_index = 0;
        }
        _worldData.max_worlds = worldCount;
    }
    const int secretCount = int(secretWorlds.size());
    if (secretCount > _secretWorldData.max_worlds) {
        // The secret index counts missions across worlds, so a new world starts at old worlds
        // times missions per world: 1 world of 10 missions gives 10.
        if (_secretWorldData.max_worlds < Var::GetSecretWorldIndex())
            _secretWorldData.level_index = _secretWorldData.max_worlds * SecretMissionsPerWorld();
        _secretWorldData.max_worlds = secretCount;
    }
    Save();

    // A text that does not parse leaves the overrides held so far in place.
    Var::ParseJson<LevelOverride>(Remote().override_levels, [this](std::optional<LevelOverride> value, bool ok) {
        if (ok) _override = std::move(*value);
    });
}

void WorldController::Save() const {
    Var::SaveData(_worldData, WORLD_DATA);
    Var::SaveData(_secretWorldData, SECRET_WORLD_DATA);
}

void WorldController::NextStage() {
    ++_worldData.level_index;
    // The length belongs to the world being left, so it is read before NextWorld moves on. In the
    // built-in layout of 14 stages, index 13 becomes 14 and turns into stage 0 of the next world.
    if (_worldData.level_index >= int(GetWorldStructure().structure.size())) {
        Var::NextWorld();
        _worldData.level_index = 0;
    }
    Save();
}

void WorldController::NextSecretStage() {
    // Grows without wrapping; GetSecretMissionIndex wraps it at lookup.
    ++_secretWorldData.level_index;
    Save();
}

// ---- stages ----

const WorldStructure& WorldController::GetWorldStructure() {
    // Parsed on first use and then kept, also when the built-in layout stands in, so a bad text is
    // not parsed and logged again at the next call.
    if (!_structure) {
        const std::string& text = Remote().worlds_structure;
        // The callback has to run before ParseJson returns, because _structure is tested straight
        // afterwards.
        Var::ParseJson<Structure>(text, [this](std::optional<Structure> value, bool ok) {
            if (ok) _structure = std::move(*value);
        });
        if (!_structure) {
            engine::Log::Error("WorldController: worlds_structure does not read; playing the built-in layout");
            _structure = Structure{};
        } else if (const std::string problem = _structure->Problem(); !problem.empty()) {
            // One bad stage rejects the whole layout, including worlds that were in order.
            engine::Log::Error("WorldController: worlds_structure ", problem, "; playing the built-in layout");
            _structure = Structure{};
        }
    }
    // Worlds past the end reuse the last entry: with 3 entries, world 5 plays entry 2. Problem has
    // ruled out an empty list, which would give clamp an upper bound of -1.
    const int last = int(_structure->worlds.size()) - 1;
    return _structure->worlds[std::clamp(Var::GetWorld(), 0, last)];
}

Level::Type WorldController::GetCurrentLevelType() {
    if (Var::secretMissionEnabled) return Level::Type::SecretMission;
    const auto& stages = GetWorldStructure().structure;
    // Saved progress can lie beyond a layout that has become shorter; it then reads the last
    // stage.
    return stages[std::clamp(_worldData.level_index, 0, int(stages.size()) - 1)];
}

// Counts the stages of this type before the current one, which is the current stage's zero-based
// number among its kind. In the built-in layout, index 5 gives 4 for Simple: stages 0 to 3 count,
// the boss at 4 does not.
int WorldController::GetLevelIndex(Level::Type type) {
    const auto& stages = GetWorldStructure().structure;
    const int end = std::min(_worldData.level_index, int(stages.size()));
    return int(std::count(stages.begin(), stages.begin() + std::max(end, 0), type));
}

// Gives 0 on a bonus stage. With no bonus ahead it counts the stages left, the current one
// included: 4 at index 10 of the built-in layout.
int WorldController::GetLevelsTillBonus() {
    const auto& stages = GetWorldStructure().structure;
    int count = 0;
    for (int i = std::max(_worldData.level_index, 0); i < int(stages.size()) && stages[i] != Level::Type::Bonus; ++i)
        ++count;
    return count;
}

// ---- worlds and looks ----

bool WorldController::IsWorldUnlocked() {
    // The stored flag is asked first, so an unlock once seen holds even while there is no current
    // IRoomBonuses.
    if (Var::GetInt(Var::basement_bonus_unlocked) == 1) return true;
    if (!IRoomBonuses::Current() || !Var::IsWorldUnlocked()) return false;
    Var::SetInt(Var::basement_bonus_unlocked, 1);
    return true;
}

const std::vector<std::shared_ptr<World>>& WorldController::GetWorlds() {
    if (!_updatedUnlock && IsWorldUnlocked()) {
        // Set before the null test, so the world is appended once and a missing one is not logged
        // at each call.
        _updatedUnlock = true;
        if (unlockableWorld) worlds.push_back(unlockableWorld);
        else engine::Log::Error("WorldController: the base unlocked the extra world, but unlockableWorld is not set");
    }
    return worlds;
}

int WorldController::GetWorldIndex() {
    const int count = int(GetWorlds().size());
    // The world number can run past the list, so it wraps: with 8 worlds, number 9 shows index 1.
    return count == 0 ? 0 : Modulo(Var::GetWorld(), count);
}

int WorldController::GetVariantIndex() {
    const auto& list = GetWorlds();
    if (list.empty()) return 0;
    const World* world = list[GetWorldIndex()].get();
    const int variants = world ? std::max(int(world->variants.size()), 1) : 1;
    const int stages = int(GetWorldStructure().structure.size());
    // With fewer stages than variants the first variant serves throughout.
    if (stages < variants) return 0;
    // Rounded up so that stages within the layout stay below the variant count: 14 stages over 3
    // variants make 5 each, giving stages 0-4, 5-9 and 10-13.
    const int stagesPerVariant = (stages + variants - 1) / variants;
    return std::max(_worldData.level_index, 0) / stagesPerVariant;
}

const World* WorldController::GetWorld(int index) {
    const auto& list = GetWorlds();
    // Does not wrap: GetPattern relies on null past the last world, while WorkOutCurrentWorld
    // wraps the index beforehand.
    if (index < 0 || index >= int(list.size()) || !list[index]) return nullptr;
    return &list[index]->GetVariant(GetVariantIndex());
}

const World* WorldController::GetCurrentWorld() {
    if (Var::secretMissionEnabled) return WorkOutCurrentWorld();  // rare: not kept
    if (StillKnown()) return known_.world;
    const World* world = WorkOutCurrentWorld();  // may add the unlocked world: the key is read after
    known_.valid = true;
    // Any new store revision drops the kept world, even when the value that changed has nothing to
    // do with it.
    known_.store = engine::Engine::Store().Revision();
    known_.levelIndex = _worldData.level_index;
    known_.base = IRoomBonuses::Current();
    known_.bonus = bonusWorld.get();
    known_.worlds.clear();
    for (const auto& w : worlds) known_.worlds.push_back(w.get());
    // Presence is enough of a key, since GetWorldStructure fills the layout once and then leaves
    // it alone.
    known_.structure = _structure.has_value();
    known_.world = world;
    return world;
}

bool WorldController::StillKnown() const {
    const KnownWorld& k = known_;
    if (!k.valid || k.store != engine::Engine::Store().Revision() || k.levelIndex != _worldData.level_index ||
        k.base != IRoomBonuses::Current() || k.bonus != bonusWorld.get() || k.structure != _structure.has_value() ||
        k.worlds.size() != worlds.size())
        return false;
    // The sizes are equal by now, so one index serves both lists. A world replaced in place shows
    // up as a different pointer.
    for (std::size_t i = 0; i < worlds.size(); ++i)
        if (k.worlds[i] != worlds[i].get()) return false;
    return true;
}

const World* WorldController::WorkOutCurrentWorld() {
    if (Var::secretMissionEnabled) {
        // Secret and bonus worlds are returned as they are; a variant is picked just for the main
        // track, in GetWorld.
        if (!secretWorlds.empty()) return secretWorlds[Modulo(Var::GetSecretWorldIndex(), int(secretWorlds.size()))].get();
        engine::Log::Error("WorldController: a secret mission with no secretWorlds; showing the main world");
    } else if (bonusWorld && GetCurrentLevelType() == Level::Type::Bonus) {
        return bonusWorld.get();
    }
    return GetWorld(GetWorldIndex());
}

WorldId WorldController::GetWorldId() {
    const World* world = GetCurrentWorld();
    return world ? world->type : WorldId::World_0;
}

// ---- designed lists ----

std::shared_ptr<const LevelPatterns> WorldController::GetPattern(Level::Type type) {
    switch (type) {
        case Level::Type::Simple: {
            // Past the last world there is no world here: its simple levels are made at random.
            const World* world = GetWorld(Var::GetWorld());
            if (!world) return nullptr;
            const int k = GetLevelIndex(type);
            // A world with fewer designed levels than simple stages gives null for the stages
            // beyond them.
            if (k >= int(world->levels.size())) return nullptr;
            return GetLevelPattern(world->levels[k]);
        }
        case Level::Type::Boss: return GetBossPattern();
        default: return nullptr;  // bonus levels are always random, of the bonus size
    }
}

std::shared_ptr<const LevelPatterns> WorldController::GetBossPattern() {
    if (bosses.empty()) {
        engine::Log::Error("WorldController: a boss stage, but the boss list (bosses) is empty; "
                           "the boss level is made at random");
        return nullptr;
    }
    // The boss index wraps too: with 3 bosses, index 4 picks entry 1.
    return GetLevelPattern(bosses[Modulo(Var::GetInt(Var::boss_index), int(bosses.size()))]);
}

int WorldController::GetSecretMissionIndex() const {
    const int count = _secretLevels ? int(_secretLevels->list.size()) : 0;
    // The 0 for an empty list is no usable position, so GetSecretPattern tests the list before
    // indexing.
    return count == 0 ? 0 : Modulo(_secretWorldData.level_index, count);
}

std::shared_ptr<const LevelPatterns> WorldController::GetSecretPattern() {
    if (!_secretLevels || _secretLevels->list.empty()) return nullptr;
    return GetLevelPattern(_secretLevels->list[GetSecretMissionIndex()]);
}

std::shared_ptr<const LevelPatterns> WorldController::GetLevelPattern(const DesignedLevel& level) const {
    if (!level.asset || _override.overrides.empty()) return level.asset;
    for (const LevelOverride::Override& entry : _override.overrides) {
        if (entry.level != level.name) continue;
        std::vector<std::string> names = Utilities::SplitNames(entry.pattern);
        // An entry without names does not end the search; the first matching entry that has some
        // wins.
        if (names.empty()) continue;
        // A fresh list is built because the loaded asset is shared and const; its other holders
        // keep the designed names.
        auto replaced = std::make_shared<LevelPatterns>();
        replaced->list = std::move(names);
        return replaced;
    }
    return level.asset;
}

// ---- background pieces ----

void WorldController::ResetStatics() {
    bg_prefabs.clear();
    // The hook looks up instance_ when called, so it can be set before a controller exists and
    // gives an empty icon until then.
    UINewWorld::currentWorldIcon = [] { return CurrentWorldIcon(); };
}

std::string WorldController::CurrentWorldIcon() {
    const World* world = instance_ ? instance_->GetCurrentWorld() : nullptr;
    return world ? world->icon : std::string();
}

std::shared_ptr<engine::Template> WorldController::GetBGElement(const std::string& name) {
    if (name.empty()) return nullptr;
    std::shared_ptr<engine::Template> prefab;
    auto it = bg_prefabs.find(name);
    // The cache holds weak references, so a prefab that has been released is loaded again. A name
    // recorded as not found skips the lookup, and its null goes on to the error below. The
    // assignment inside the condition is what hands out a prefab that is still alive.
    if (it == bg_prefabs.end() || (it->second.found && !(prefab = it->second.prefab.lock()))) {
        const std::string path = std::string(kBackgroundFolder) + name;
        if (engine::Resources::Exists<engine::Template>(path)) prefab = engine::Resources::Load<engine::Template>(path);
        bg_prefabs[name] = BGPrefab{prefab != nullptr, prefab};
    }
    if (!prefab) engine::Log::Error("Not found! ", name);
    return prefab;
}

void WorldController::AddBGElements(const World& world) {
    const auto bg = GetBGElement(world.bgPath);
    // Looked up before the weather setting is tested, so a missing piece is logged even with
    // weather off.
    const auto weather = GetBGElement(world.weatherPath);
    const auto wall = GetBGElement(world.wallbgPath);
    if (bg) engine::Instantiate(bg, MainCameraTransform());
    if (weather && Remote().weather_enabled == 1) engine::Instantiate(weather, LevelCameraTransform());
    if (wall) engine::Instantiate(wall, wallGenerator.Get());
}

// Writes out a freshly made default layout, not the one in play.
void WorldController::StructureToJson() { engine::Log::Info(engine::ToJsonText(Structure{})); }

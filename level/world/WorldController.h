#pragma once
// The player's place among the worlds and their stages, beside the game controller in the game
// scene. It keeps two progress records (the main track and the secret-mission track), decides the
// type of the level to build from the delivered world layout (worlds_structure), chooses the
// stage's designed list (a world's level, a boss list in turn, a secret-mission list, or a remote
// override of any of them) and dresses the scene with the current world's background pieces.
//
// The world index is the stored "world_index" (Var::GetWorld), which counts up past the last
// world: looks repeat modulo the number of worlds, the layout stays on its last listed world, and
// past the last world simple levels have no designed list. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "level/dressing/CurrentLook.h"
#include "level/patterns/Level.h"
#include "level/world/LevelOverride.h"
#include "level/world/LevelsList.h"
#include "level/world/Structure.h"
#include "level/world/World.h"

class WorldController : public engine::Component, public LookSource {
public:
    // The progress of one track; stored as {"level_index":3,"max_worlds":6}. A missing or bad
    // record reads as both fields 0.
    struct WorldData {
        static constexpr bool kValueRecord = true;
        std::int32_t level_index = 0;  // the stage within the current world, from 0
        std::int32_t max_worlds = 0;   // the number of worlds the progress was last set up for
        ENGINE_FIELDS(level_index, max_worlds)
    };

    static constexpr std::string_view WORLD_DATA = "world_data_v2";
    static constexpr std::string_view SECRET_WORLD_DATA = "secret_world_data";
    static constexpr std::string_view kBackgroundFolder = "Prefabs/World_BG/";

    // The controller of the loaded scene; null outside it.
    static WorldController* Instance() { return instance_; }

    // ---- set in the scene ----
    std::vector<std::shared_ptr<World>> worlds;        // the main worlds in order
    std::vector<DesignedLevel> bosses;                 // the designed boss levels, taken in turn
    engine::Ref<engine::Image> background;             // the full-screen background image
    std::vector<std::shared_ptr<World>> secretWorlds;  // the secret-mission worlds in order
    // The wall generator's transform: the wall-background piece goes under it.
    engine::Ref<engine::Transform> wallGenerator;
    std::shared_ptr<World> bonusWorld;       // the look of bonus levels; unset: the world's own
    std::shared_ptr<World> unlockableWorld;  // added to the worlds once the base unlocks it
    ENGINE_FIELDS(worlds, bosses, background, secretWorlds, wallGenerator, bonusWorld, unlockableWorld)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Loads the progress, gives the level its type and builds it with the stage's designed list
    // (none: a random middle part). Once per scene, from the game controller.
    void LoadLevel(Level& level);
    // Loads, migrates and saves both progress records; takes the remote override_levels.
    void Load();
    void Save() const;
    // A main level was won: the next stage, or stage 0 of the next world after the last stage.
    void NextStage();
    // A secret mission was won.
    void NextSecretStage();

    Level::Type GetCurrentLevelType();
    // The stage list of the current world: the delivered layout's entry for the stored world index,
    // the last entry past the end. The layout is read on first use; one that does not read, lists
    // no world or has a world without stages is logged and the built-in layout is used.
    const WorldStructure& GetWorldStructure();
    // The main worlds, with the unlockable world appended the first time the base unlocks it.
    const std::vector<std::shared_ptr<World>>& GetWorlds();
    int GetWorldIndex();
    // worlds[index] in its variant for the current stage; null when index is not below the number
    // of worlds. Valid while this controller lives.
    const World* GetWorld(int index);
    // The world whose look the scene shows (a secret world, the bonus look or the current world).
    const World* GetCurrentWorld();
    // GetCurrentWorld()->type; World_0 when there is no world at all. The look the dressing shows.
    WorldId GetWorldId() override;
    int GetVariantIndex();
    // How many earlier stages of the current world have type `type`.
    int GetLevelIndex(Level::Type type);
    // Stages from the current one up to the next bonus stage, or to the end of the world.
    int GetLevelsTillBonus();

    // ---- the designed list of a stage (null: the level is made at random) ----
    std::shared_ptr<const LevelPatterns> GetPattern(Level::Type type);
    std::shared_ptr<const LevelPatterns> GetBossPattern();
    std::shared_ptr<const LevelPatterns> GetSecretPattern();
    int GetSecretMissionIndex() const;
    // The level's own list, or a list made in memory from the first override naming it whose
    // pattern list is not blank.
    std::shared_ptr<const LevelPatterns> GetLevelPattern(const DesignedLevel& level) const;

    bool IsWorldUnlocked();

    // ---- background pieces ----
    // The template "Prefabs/World_BG/" + name, loaded once per run (a failed load too); null for
    // an empty name. A missing piece logs "Not found! <name>" at each call.
    static std::shared_ptr<engine::Template> GetBGElement(const std::string& name);
    // Instances the world's background (under the main camera), weather (under the level camera,
    // while remote weather_enabled is 1) and wall background (under the wall generator).
    void AddBGElements(const World& world);

    const WorldData& GetWorldData() const { return _worldData; }
    const WorldData& GetSecretWorldData() const { return _secretWorldData; }
    const LevelOverride& GetOverride() const { return _override; }
    // A tool for designers: logs the JSON of the built-in layout.
    static void StructureToJson();
    // Forgets the background pieces asked for (the folder's statics reset).
    // Also hands the new-world banner the current world's icon (empty with no controller or world).
    static void ResetStatics();
    // The icon of the scene controller's current world; empty when there is none.
    static std::string CurrentWorldIcon();

private:
    static int Modulo(int value, int count) { return ((value % count) + count) % count; }

    static inline WorldController* instance_ = nullptr;
    // Background pieces asked for, by name: a failed load is remembered as none. The templates
    // themselves stay in the resource cache, which the engine empties when it goes.
    struct BGPrefab {
        bool found = false;
        std::weak_ptr<engine::Template> prefab;
    };
    static inline std::map<std::string, BGPrefab, std::less<>> bg_prefabs;

    LevelOverride _override;
    std::optional<Structure> _structure;  // parsed on first use
    WorldData _worldData;
    WorldData _secretWorldData;
    std::shared_ptr<LevelsList> _secretLevels;
    bool _updatedUnlock = false;
    bool _loaded = false;  // Load has run in this scene

    // The main track's current world as last worked out, and all it was worked out from: every
    // dressing piece of a level asks for it as the level is built.
    struct KnownWorld {
        bool valid = false;
        std::uint64_t store = 0;  // the store's revision
        int levelIndex = 0;
        const void* base = nullptr;
        const World* bonus = nullptr;
        std::vector<const World*> worlds;
        bool structure = false;
        const World* world = nullptr;
    };
    KnownWorld known_;
    bool StillKnown() const;
    const World* WorkOutCurrentWorld();
};

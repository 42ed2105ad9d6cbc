#pragma once
// The level root of the game scene: turns a list of pattern names into the hero's path. Init
// chooses the list (start, designed / stored / random middle, collectables, shop, finish),
// instances one pattern template per name under the root, chains the sets end to end, fits the
// floors, numbers the checkpoints and lets each set place its spawns from one seeded generator.
// The record LevelData ("level_data", or "secret_level_data" during a secret mission) keeps the
// seed and the random middle until the level is won or skipped, so a lost level is rebuilt alike.
//
// Two random sources are kept apart: the level generator (std::mt19937 from the seed, drawn
// through Utilities::RandomRange) decides the start, the finish and the spawns, set by set; the
// engine's unseeded source decides the rest of the pattern choice. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "foundation/Debugger.h"
#include "foundation/records/NewPatterns.h"
#include "level/modifiers/ILevelKind.h"
#include "level/patterns/AvailablePatterns.h"
#include "level/patterns/LevelPatterns.h"
#include "level/patterns/PatternParts.h"
#include "screens/UI.h"

namespace engine {
class Transform;
}
class CheckPointMod;
class Floor;
class IHostageSpot;
class PathSegment;
class PathSegmentSet;
// Segments of inactive objects are measured too: an alternative switched on later runs.
template <> struct PartRule<PathSegment> {
    static constexpr bool inactiveToo = true;
};
// Props the level's seed draws for: the survey notes every one, so that a set without any skips
// the search for them.
class Variations;
class EnvironmentSpot;
template <> struct PartRule<Variations> {
    static constexpr bool inactiveToo = true;
};
template <> struct PartRule<EnvironmentSpot> {
    static constexpr bool inactiveToo = true;
};
class WallGenerator;
class FogGenerator;

class Level : public engine::Component, public ILevelKind {
public:
    enum class Type : std::int32_t { Simple = 0, Boss = 1, Bonus = 2, SecretMission = 3 };

    // The stored record of the level in progress; copied by value. Stored JSON text:
    // {"seed":0,"path":[],"used":[...],"predefinedEmpty":false}.
    struct LevelData {
        std::int32_t seed = 0;               // 0: no level in progress
        std::vector<std::string> path;       // the random middle part; empty for a designed level
        std::vector<std::string> used;       // names used by random levels, oldest first
        bool predefinedEmpty = false;        // the designed list's blanks were filled for this level
        ENGINE_FIELDS(seed, path, used, predefinedEmpty)
        bool operator==(const LevelData&) const = default;
    };

    static inline bool& DEBUG = NewPatterns::trace;  // writes the "[NEWLG]" trace of the pattern choice
    static constexpr std::string_view LEVEL_DATA = "level_data";
    static constexpr std::string_view SECRET_LEVEL_DATA = "secret_level_data";

    // Switches and screen answers the pattern choice asks for: the debug panel's switches, and the
    // story and slot-machine screens' answers, which no screen sets today. Unset answers read as false.
    static inline bool& addShop = Debugger::addShop;          // the debug panel's switches
    static inline bool& addSkinShop = Debugger::addSkinShop;
    static inline std::function<bool()> storyCanUnlockMore;  // UIStory.CanUnlockMore
    static inline std::function<bool()> slotsShouldShow;     // UISlots.ShouldShow

    std::string boss_index = "boss_index";  // the save-store key counted up by random boss levels
    LevelData data;
    engine::Ref<WallGenerator> wallGenerator;  // unset: no walls
    engine::Ref<FogGenerator> fogGenerator;    // unset: no fog
    ENGINE_FIELDS(boss_index, wallGenerator, fogGenerator)

    Level();
    void Awake() override;

    // Builds the level once (later calls do nothing); `pattern` is the stage's designed list or null.
    void Init(std::shared_ptr<const LevelPatterns> pattern = nullptr);
    // The built sets in path order; the sets are children of this object (they live and die with it).
    const std::vector<PathSegmentSet*>& GetPath() const { return _sets; }
    const std::vector<std::string>& GetPatternsList() const { return patterns; }
    Type GetLevelType() const { return _type; }
    void SetLevelType(Type type) { _type = type; }
    bool IsBasicLevel() const { return _type == Type::Simple; }
    bool IsBossLevel() const { return _type == Type::Boss; }
    bool IsBonusLevel() const override { return _type == Type::Bonus; }
    bool IsSecretLevel() const { return _type == Type::SecretMission; }
    // Stores `data` under the current key.
    void Save() const;
    void SetData(const LevelData& record);
    // The level was won or skipped: marks its patterns completed, clears the record (keeping the
    // used list) and the stored checkpoint, and counts down the puzzle-piece cooldown.
    void OnLevelFinished();
    // The designed list "Levels/Default/level_<n>" (null, logged, when missing).
    static std::shared_ptr<LevelPatterns> Load(int n);
    // The store key of the record: SECRET_LEVEL_DATA during a secret mission.
    static std::string_view DataKey();

    // ---- the pattern list, in LoadLevel's order ----
    void CheckDailyReset();
    void AddStart(std::mt19937& generator);
    void AddPredefined(const LevelPatterns& pattern);
    std::vector<std::string> RandomizePatterns();
    int GetLevelSize();
    // The general pool without used and banned names, in pool order; the used list is flushed
    // (trimmed to its last newlg_pattern_count_after_flush names) when fewer than `wanted` remain.
    std::vector<std::string> GetAvailablePatterns(int wanted);
    std::string GetCheckpoint(bool invisible);
    std::string GetRandomPattern(std::string_view folder);
    std::string GetEmpty();
    static std::string GetPuzzleEmpty() { return "p_empty_puzzle"; }
    void TryToAddCollectables(std::mt19937& generator);
    void AddCollectables(std::mt19937& generator, bool puzzle);
    bool CanAddCollectables() const;
    std::vector<int> CheckpointIndexes() const;
    // Appends the shop due for this level type, unless the scene's screens lack the one it opens.
    void AddShop();
    // The screen a shop pattern opens; none for a name that is not a shop.
    static std::optional<UI> ShopPanel(std::string_view shop);
    void AddFinish(std::mt19937& generator);
    // The start or the finish: the first level's own, else one drawn from the catalogue's list.
    void AddEnd(std::mt19937& generator, bool start);
    void ResetPuzzleCooldown();
    void ReduceCollectableCooldown();
    static int GetCurrentDay();
    static std::string OneLineList(const std::vector<std::string>& list);

    // ---- state, readable for the game's controller and tests ----
    const std::vector<std::string>& AlreadyUsed() const { return data.used; }
    const AvailablePatterns& Availability() const;
    const std::vector<std::vector<int>>& DailyPuzzles() const;
    float LowestY() const { return _lowestY; }
    float HighestY() const { return _highestY; }
    float RightestX() const { return _rightestX; }
    bool Initialized() const { return _initialized; }
    // The seed Init used (also data.seed until the level is finished).
    std::uint32_t Seed() const { return seed_; }
    // The level generator's next output once the build made all its draws: equal values mean the
    // same draws in the same order.
    std::uint32_t GeneratorCheck() const { return generatorCheck_; }

private:
    // The kinds of part the build asks of the placed sets, in one list; Survey fills it in one walk.
    using Parts = PatternParts<PathSegmentSet, PathSegment, CheckPointMod, Floor, IHostageSpot, Variations, EnvironmentSpot>;

    void LoadLevel(std::mt19937& generator);
    void Generate();
    // One pass over the level's tree: the active sets to chain (in hierarchy order), and each of
    // _sets' parts with the last active segment of each.
    void Survey();
    // Pre-order over `object`'s tree, inactive parts too; `set` is the entry of _sets it lies in, if any.
    void SurveyTree(const engine::GameObject& object, std::optional<std::size_t> set);
    void FindMaxValues();
    void UpdateFloors();
    void AddWalls();
    void PlaceSpawns(std::mt19937& generator);
    bool IsFirstLevelOverride() const;

    // The heavy configuration's new-pattern record, or none; looked up at each use rather than
    // kept, so a reloaded configuration leaves no stale pointer.
    static NewPatterns* _newPatterns();

    engine::Transform* _path = nullptr;  // this object's own transform
    std::vector<PathSegmentSet*> _sets;  // children of _path: they live and die with this object
    std::vector<std::string> patterns;
    // The used list is data.used itself: a flush trims it in place, so the record saved by Init
    // always holds the list the build read (a replay fills designed blanks from it).
    bool _initialized = false;
    float _lowestY = 0, _highestY = 0;
    float _rightestX = 0;
    Type _type = Type::Simple;
    std::shared_ptr<const LevelPatterns> _pattern;
    // Read from the remote record, shared by the levels; set by Awake (read as empty before).
    std::shared_ptr<const AvailablePatterns> _availability;
    std::shared_ptr<const std::vector<std::vector<int>>> _daily_puzzles;
    std::uint32_t seed_ = 0;
    std::uint32_t generatorCheck_ = 0;
    Parts parts_;
    std::vector<PathSegment*> lastActive_;  // per entry of _sets: the active segment that ends its run
};

#pragma once
// The pickups of a collectables pattern. When the object first starts, a roll of pickup types is
// drawn among those the shown level may use: in a bonus level each listed pickup takes its roll's
// type, in any other level every one becomes a puzzle piece; the roll's length decides how many
// stay listed. The pickups can be shot while the segment runs; a shooting window on the segment
// waits for them, and the segment caps the slow motion's difficulty override.
//
// The pickups are objects of the same pattern, held as Refs in `collectables`.
#include <random>
#include <string_view>
#include <vector>

#include "engine/data/FieldList.h"
#include "level/modifiers/HittableData.h"
#include "level/modifiers/IDifficultyOverride.h"
#include "level/modifiers/IShootingCheck.h"
#include "level/path/PathModifier.h"

class CollectablesMod : public PathModifier, public IShootingCheck, public IDifficultyOverride {
public:
    HittableData collectables;  // the pattern's pickups (Hittables that are ICollectables)
    ENGINE_FIELDS(collectables)

    using Rows = std::vector<std::vector<int>>;

    // Draws the roll (remote collectables_requirements and collectables_rolls) and types the pickups.
    void Start() override;
    void Evaluate(float /*t*/) override {}
    // Stores the next checkpoint now (it still activates when reached) and enables the pickups.
    void OnStart(Runner* hero) override;
    // Disables the pickups.
    void OnFinish() override;
    // Destroys the pickups and empties the list.
    void Hide() override;
    // True once every pickup is gone or done (with the default And).
    bool CanProceed() override { return collectables.Evaluate(); }
    float GetMaxDifficulty() override;
    // Lists every pickup below the modifier that is not listed yet.
    void CollectAll();

    // The first roll of `rolls` (in the order given) whose every type has a requirement row
    // [type, minimum shown level] (the first row for the type counts) with shownLevel >= minimum;
    // null when none qualifies.
    static const std::vector<int>* ChooseRoll(const Rows& rolls, const Rows& requirements, int shownLevel);
    // Types the listed pickups by `roll` (null: the list empties): entry i takes roll[i] when
    // `bonusLevel`, else Puzzle; entries past the roll's length leave the list.
    void ApplyRoll(const std::vector<int>* roll, bool bonusLevel);

    static constexpr std::string_view kRequirementsFallback = "[[1, 0], [2, 20], [3, 100], [4, 7],[5,0]]";
    static constexpr std::string_view kRollsFallback =
        "[[2,2,2,2,4],[2,4,2,4,2],[4,2,1,2,4],[1,1,4,1,1],[1,1,1,1,1],[1,4,1,4,1],[2,2,4,2,2],[1,2,1,2,1],"
        "[2,1,4,1,2],[1,2,4,2,1],[4,2,2,2,4],[2,2,1,2,2],[2,1,1,1,2]]";

private:
    void ToggleColliders(bool on);
};

#pragma once
// A placed pattern: the root of a pattern's object tree, whose children, in order, are its
// segments. Snap lays them end to end; the seeding calls choose the pattern's enemies and props
// from the level's seeded generator, so a level built again from a seed comes out the same.
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

class PathSegment;

class PathSegmentSet : public engine::Component {
public:
    bool valid = true;  // result of the last Validate
    ENGINE_FIELDS(valid)

    // Init on every segment under the set, alternatives (inactive ones too) included.
    void Init();
    // First child at the set's origin; each later child with a segment at the previous one's last point.
    void Snap();
    // The last point of the last segment (the set's position when it has none).
    engine::Vector3 EndPoint() const;
    // For each shooting window among the children, in order, picks which of its spots get an
    // enemy and creates each at its pick. A target without a spot is skipped and a spot listed
    // twice counts once (both logged). Answers how many spots it asked to create.
    int CreateEnemiesWithSeed(std::mt19937& generator);
    // The seeded choice of one shooting window: n drawn in [lo, c] (c = min(maxEnemies, spot count),
    // lo = min(max(minEnemies, 0), c)); spots that hold an enemy already count towards n; the rest
    // of n are drawn one by one from the free spots, `create` called on each right after its pick.
    // Returns the chosen spot indices in draw order.
    static std::vector<int> ChooseEnemySpots(std::mt19937& generator, int minEnemies, int maxEnemies,
                                             const std::vector<bool>& spotTaken,
                                             const std::function<void(int)>& create = {});
    // Randomises the pattern's props.
    void CreateObjectsWithSeed(std::mt19937& generator);
    bool Validate();
    void HierarchyChanged() { Snap(); }

private:
    PathSegment* LastSegment() const;
};

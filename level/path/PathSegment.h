#pragma once
// One piece of the hero's path: a spline on the segment's object plus the path modifiers on that
// object. A segment may hold alternative segments as child objects; the segment's own object then
// carries one AlternativePathMod per alternative, which decides whether its alternative is run.
//
// Init must run before Distance or GetPoint are used: the level build's snap runs it on each
// segment after moving it, then the build runs it on every segment its survey found (inactive
// alternatives too). A segment whose spline is missing, malformed or of zero length is an
// asset error: it is logged with the object's path and Distance becomes kMinDistance, so the hero
// passes the segment in one step instead of dividing by zero.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "foundation/SerializableDictionary.h"
#include "level/path/ModType.h"

class BezierSpline;
class PathModifier;
class Runner;

class PathSegment : public engine::Component {
public:
    // Length given to a segment that has none: short enough for the hero to pass in one step.
    static constexpr float kMinDistance = 1e-3f;

    bool valid = true;  // result of the last Validate
    // Which modifier kinds draw their level-design markers.
    SerializableDictionary<ModType, bool> drawGizmos{{ModType::Shooting, true}, {ModType::Time, true}, {ModType::Animation, true}};
    bool lastInSet = false;  // the last segment of its pattern; set by the level assembly
    int pathAccuracy = 50;   // samples of the arc-length table
    bool loopEnabled = false;
    int loopIndexReturn = -2;  // added to the hero's segment index at each loop
    int loopCount = -1;        // loops left; a negative count never runs out
    float Distance = 0;        // arc length in world units, set by Init
    engine::Ref<BezierSpline> _spline;  // the spline on this object; found by Init when unset
    // Level-design tool (GetPos / Set): a control point index, or a world point to convert.
    int point = 0;
    bool toLocal = false;
    engine::Vector3 input{0, 0, 0};
    engine::Vector3 result{0, 0, 0};
    ENGINE_FIELDS(valid, drawGizmos, lastInSet, pathAccuracy, loopEnabled, loopIndexReturn, loopCount, Distance, _spline,
                  point, toLocal, input, result)

    // The switches to alternative segments on this object (PathModifier::IsAlternativeSwitch), in
    // component order (same object: they live and die with it). Filled when the object wakes, or
    // on first use.
    std::vector<PathModifier*> alternatives;

    void Awake() override;

    // Builds the spline's table with pathAccuracy samples and sets Distance; null without a spline.
    BezierSpline* Init();
    // World positions of the spline's first and last control points.
    engine::Vector3 FirstPoint() const;
    engine::Vector3 LastPoint() const;
    // By arc-length fraction u of this segment, world space.
    engine::Vector3 GetPoint(float u) const;
    BezierSpline* GetSpline() const { return _spline.Get(); }

    // The segment to run: the alternative of the first switch that says so, else this one.
    PathSegment* Get();
    // The segment this one stands in for (the parent's, when the parent switches to it), else this.
    PathSegment* GetOriginal();
    // The run starts at a checkpoint past this segment: Hide on every modifier at and below it.
    void HideObjectBeforeCheckpoint();

    void OnStart(Runner* runner);
    // The loop rule, after the hero finished this segment: while loops are left, move the hero's
    // segment index by loopIndexReturn (he then steps on by 1, so -2 replays the previous segment
    // and this one).
    void OnFinish(Runner* runner);

    // What the hero asks of the modifiers on this object (the contract's queries, PathModifier.h);
    // the first modifier that answers counts.
    bool HasShootingWindow() const;
    // The number of the checkpoint on this object; none when it carries no checkpoint.
    std::optional<int> GetCheckPointIndex() const;
    bool HasStop() const;
    // The first switch to an alternative segment on this object; null when there is none.
    PathModifier* GetAlternativeSwitch() const;

    // Level-design tools.
    bool CheckMod(const PathModifier* mod) const;  // whether a modifier's markers are drawn
    bool Validate();  // exactly one segment at and below this object, or this is a switching parent
    void GetPos();
    void Set();

private:
    void FindAlternatives();
    bool alternativesFound_ = false;
    bool reported_ = false;  // an asset fault of this segment has been logged
};

#pragma once
// The base of the behaviours that script a path segment while the hero runs it (slow motion,
// shooting windows, checkpoints, shops, camera moves...). The modifiers of a segment are the
// PathModifier components on the segment's own object, in component order. The path declares
// the contract; the concrete modifiers (level/modifiers/) implement it, so that neither the path
// nor the hero includes one.
//
// Calling contract (hero and path, main thread):
//   Hide              the run starts at a checkpoint past this segment
//   OnEnterPattern    the hero enters the pattern's first segment (every segment of the pattern, in order)
//   CopyForAlternative  this modifier's segment is about to replace `parent`
//   OnStart           the hero enters the segment
//   Evaluate          every frame while the hero runs the segment, before he moves; t = progress 0..1
//   OnAction / OnTouchHold   a tap / a held finger while moving
//   OnFinish          progress reached 1
//   OnExitPattern     after the pattern's last segment
//
// What the hero and the path ask of a modifier, at any time (constant answers but for the
// switch's decision):
//   IsShootingWindow      the hero reloads before one and counts those left
//   CheckPointIndex       a checkpoint's number; the run starts at the stored one
//   IsStop                a boss wait or a shop: the debug move to the end stops there
//   IsAlternativeSwitch / GetAlternativeSegment / ShouldUseAlternative   a switch to an alternative segment
//   CreateEnemiesWithSeed the level build's seeded choice of a shooting window's enemies
#include <optional>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "level/path/ModType.h"

namespace engine {
class GameObject;
}
class PathSegment;
class PathSegmentSet;
class Runner;

class PathModifier : public engine::Component {
public:
    // The virtual operations, in slot order.
    virtual void Evaluate(float t) = 0;
    // Stores the hero.
    virtual void OnStart(Runner* runner);
    // Evaluate(1).
    virtual void OnFinish();
    // Editor markers between two progress values (no editor here: nothing).
    virtual void DrawGizmo(float t1, float t2);
    virtual void DrawGizmo(float t1, float t2, engine::Vector3 current, engine::Vector3 next);
    virtual void OnAction(float t);
    virtual void OnTouchHold(float t);
    virtual ModType GetModType() const;
    virtual void Hide();
    // Derived modifiers clear their run state here (typically from their own OnFinish).
    virtual void ResetData();
    virtual void CopyForAlternative(PathSegment* parent);
    virtual void OnEnterPattern(PathSegmentSet* set, PathSegment* segment);
    virtual void OnExitPattern(PathSegmentSet* set, PathSegment* segment);

    // ---- the queries (see the table above); the defaults answer "not one" ----
    virtual bool IsShootingWindow() const { return false; }
    virtual std::optional<int> CheckPointIndex() const { return std::nullopt; }
    virtual bool IsStop() const { return false; }
    virtual bool IsAlternativeSwitch() const { return false; }
    // The segment a switch may run instead of its own; null for any other modifier or when unset.
    virtual PathSegment* GetAlternativeSegment() const { return nullptr; }
    // Before the segment has started the switch tests now; afterwards its decision stands.
    virtual bool ShouldUseAlternative() { return false; }
    // Gives enemies to some of a shooting window's spots, drawing from the level's generator;
    // `pattern` names the set in messages. Answers how many spots it asked to create.
    virtual int CreateEnemiesWithSeed(std::mt19937& generator, const PathSegmentSet& pattern);

    void DefaultFinish() { Evaluate(1); }
    static bool CheckAt(float t, float required) { return t >= required; }
    // The first modifier on `object`, in component order, that `pick` answers true for (those
    // being destroyed left out); null when there is none.
    static PathModifier* FirstOn(const engine::GameObject& object, bool (*pick)(const PathModifier&));
    // The alternative switch on the parent of this modifier's object; null when there is none.
    PathModifier* GetParentAlternative() const;

    Runner* GetRunner() const { return _runner.Get(); }

protected:
    engine::Ref<Runner> _runner;  // the hero, set by OnStart; null once he is destroyed
};

#pragma once
// The base of the behaviours that script a path segment while the hero runs it (slow motion,
// shooting windows, checkpoints, shops, camera moves...). The modifiers of a segment are the
// PathModifier components on the segment's own object, in component order.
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
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "level/modifiers/HittableData.h"
#include "level/modifiers/ModType.h"

class Player;
class PathSegment;
class PathSegmentSet;
class AlternativePathMod;

class PathModifier : public engine::Component {
public:
    // The virtual operations, in slot order.
    virtual void Evaluate(float t) = 0;
    // Stores the hero.
    virtual void OnStart(Player* player);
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
    // Or: true when any target passes; And and None: when all do. A target passes when it is done
    // or gone (missing, destroyed, IsDone), or, with `not`, when it is alive. Empty: true.
    virtual bool EvaluateHittables(const HittableData& data);

    void DefaultFinish() { Evaluate(1); }
    static bool CheckAt(float t, float required) { return t >= required; }
    // The AlternativePathMod on the parent of this modifier's object; null when there is none.
    AlternativePathMod* GetParentAlternative() const;

    Player* GetPlayer() const { return _player.Get(); }

protected:
    engine::Ref<Player> _player;  // the hero, set by OnStart; null once he is destroyed
};

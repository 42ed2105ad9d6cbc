/*
 * Gives path modifiers their default answers, so a concrete one overrides the callbacks it needs
 * and must supply Evaluate. OnStart keeps the hero for the later callbacks, and the search FirstOn
 * serves both the segment's queries and the look-up of a parent's switch.
 */
#include "level/path/PathModifier.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "level/path/Runner.h"

void PathModifier::OnStart(Runner* runner) { _runner = engine::Ref<Runner>(runner); }

// Applies the end state at exactly 1, whatever progress the last frame reached.
void PathModifier::OnFinish() { Evaluate(1); }

void PathModifier::DrawGizmo(float, float) {}
void PathModifier::DrawGizmo(float, float, engine::Vector3, engine::Vector3) {}
void PathModifier::OnAction(float) {}
void PathModifier::OnTouchHold(float) {}
ModType PathModifier::GetModType() const { return ModType::Path; }
void PathModifier::Hide() {}
void PathModifier::ResetData() {}
void PathModifier::CopyForAlternative(PathSegment*) {}
void PathModifier::OnEnterPattern(PathSegmentSet*, PathSegment*) {}
void PathModifier::OnExitPattern(PathSegmentSet*, PathSegment*) {}
int PathModifier::CreateEnemiesWithSeed(std::mt19937&, const PathSegmentSet&) { return 0; }

PathModifier* PathModifier::FirstOn(const engine::GameObject& object, bool (*pick)(const PathModifier&)) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        engine::Component* c = object.GetComponentAt(i);
        // A component on its way out is still listed on the object, so it has to be passed over
        // here.
        if (c->IsDestroying()) continue;
        if (PathModifier* mod = engine::ComponentCast<PathModifier>(c); mod && pick(*mod)) return mod;
    }
    return nullptr;
}

PathModifier* PathModifier::GetParentAlternative() const {
    engine::Transform* parent = GetTransform().Parent();
    return parent ? FirstOn(parent->GetGameObject(), [](const PathModifier& m) { return m.IsAlternativeSwitch(); })
                  : nullptr;
}

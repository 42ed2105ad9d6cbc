#include "level/path/PathSegmentSet.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/Utilities.h"
#include "level/dressing/EnvironmentObject.h"
#include "level/dressing/Variations.h"
#include "level/path/PathModifier.h"
#include "level/path/PathSegment.h"

using engine::Vector3;

void PathSegmentSet::Init() {
    for (PathSegment* segment : GetGameObject().GetComponentsInChildren<PathSegment>(true)) segment->Init();
}

void PathSegmentSet::Snap() {
    engine::Transform& root = GetTransform();
    const int count = root.ChildCount();
    if (count == 0) return;
    engine::Transform* first = root.GetChild(0);
    first->SetLocalPosition(Vector3(0));
    PathSegment* previous = first->GetComponent<PathSegment>();
    // The set stays where it is while its children move: its inverse is made once for them all
    // (as SetPosition would make it for each).
    std::optional<engine::Matrix4x4> toLocal;
    for (int i = 1; i < count; ++i) {
        engine::Transform* child = root.GetChild(i);
        PathSegment* segment = child->GetComponent<PathSegment>();
        if (!segment) continue;
        // Before any segment (a first child without one), a segment starts where the first would.
        if (previous) {
            if (!toLocal) toLocal = root.WorldToLocal();
            child->SetLocalPosition(Vector3(*toLocal * engine::Vector4(previous->LastPoint(), 1)));
        } else {
            child->SetLocalPosition(Vector3(0));
        }
        segment->Init();  // after the move: the world matrix it makes is the one the next point needs
        previous = segment;
    }
}

PathSegment* PathSegmentSet::LastSegment() const {
    const engine::Transform& root = GetTransform();
    for (int i = root.ChildCount() - 1; i >= 0; --i)
        if (PathSegment* segment = root.GetChild(i)->GetComponent<PathSegment>()) return segment;
    return nullptr;
}

Vector3 PathSegmentSet::EndPoint() const {
    const engine::Transform& root = GetTransform();
    PathSegment* last = root.ChildCount() > 0 ? root.GetChild(root.ChildCount() - 1)->GetComponent<PathSegment>() : nullptr;
    if (!last) {
        engine::Log::Error("Pattern '", GetGameObject().Path(),
                           "': its last child is no path segment; the pattern ends at its last segment instead");
        last = LastSegment();
    }
    return last ? last->LastPoint() : root.Position();
}

std::vector<int> PathSegmentSet::ChooseEnemySpots(std::mt19937& generator, int minEnemies, int maxEnemies,
                                                  const std::vector<bool>& spotTaken,
                                                  const std::function<void(int)>& create) {
    const int c = std::min(maxEnemies, int(spotTaken.size()));
    const int lo = std::min(std::max(minEnemies, 0), c);
    int n = Utilities::RandomRange(generator, lo, c);  // lo <= c always; both negative only with a negative maximum
    std::vector<int> candidates;
    for (int i = 0; i < int(spotTaken.size()); ++i) {
        if (spotTaken[std::size_t(i)]) --n;
        else candidates.push_back(i);
    }
    std::vector<int> chosen;
    for (; n > 0 && !candidates.empty(); --n) {
        const int pick = Utilities::RandomRange(generator, 0, int(candidates.size()) - 1);
        chosen.push_back(candidates[std::size_t(pick)]);
        candidates.erase(candidates.begin() + pick);
        if (create) create(chosen.back());  // its draws come before the next pick's
    }
    return chosen;
}

int PathSegmentSet::CreateEnemiesWithSeed(std::mt19937& generator) {
    int created = 0;
    const engine::Transform& root = GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i)
        if (PathModifier* window = PathModifier::FirstOn(root.GetChild(i)->GetGameObject(),
                                                         [](const PathModifier& m) { return m.IsShootingWindow(); }))
            created += window->CreateEnemiesWithSeed(generator, *this);
    return created;
}

namespace {
// The active variations and spots below `object`, each kind in hierarchy order, in one walk.
void CollectDressing(const engine::GameObject& object, std::vector<Variations*>& variations,
                     std::vector<EnvironmentSpot*>& spots) {
    if (!object.ActiveInHierarchy()) return;
    for (int i = 1; i < object.ComponentCount(); ++i) {  // 0 is the transform, neither kind
        engine::Component* c = object.GetComponentAt(i);
        if (c->IsDestroying()) continue;
        const std::uint32_t kinds = engine::ComponentKinds<Variations, EnvironmentSpot>(*c);  // one look-up for both
        if (kinds & 1u) variations.push_back(engine::ComponentCast<Variations>(c));
        if (kinds & 2u) spots.push_back(engine::ComponentCast<EnvironmentSpot>(c));
    }
    for (int i = 0; i < object.ChildCount(); ++i) CollectDressing(object.ChildAt(i), variations, spots);
}
}  // namespace

void PathSegmentSet::CreateObjectsWithSeed(std::mt19937& generator) {
    // Every active variation, then every spot still active once the variations have chosen (a
    // spot on a hidden piece draws nothing), each in hierarchy order: the same draws on every build.
    // Without variations nothing changes between the two, so one walk finds both.
    std::vector<Variations*> variations;
    std::vector<EnvironmentSpot*> spots;
    CollectDressing(GetGameObject(), variations, spots);
    if (!variations.empty()) {
        for (Variations* v : variations) v->Randomize(generator);
        spots = GetGameObject().GetComponentsInChildren<EnvironmentSpot>();  // on the pieces they chose
    }
    for (EnvironmentSpot* spot : spots) spot->Randomize(generator);
}

bool PathSegmentSet::Validate() {
    valid = true;
    const engine::Transform& root = GetTransform();
    for (int i = 0; i < root.ChildCount() && valid; ++i)
        if (PathSegment* segment = root.GetChild(i)->GetComponent<PathSegment>()) valid = segment->Validate();
    return valid;
}

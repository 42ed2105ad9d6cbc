/*
 * Measures a segment's spline, answers positions along it and decides which segment is run in its
 * place. Init fills the spline reference and Distance that the point queries and the hero rely on,
 * while Get and GetOriginal map between a segment and its alternatives. Questions about modifiers
 * go through PathModifier::FirstOn at the time of asking; just the list of switches is kept.
 */
#include "level/path/PathSegment.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level/path/BezierSpline.h"
#include "level/path/PathModifier.h"
#include "level/path/Runner.h"

using engine::Vector3;

void PathSegment::Awake() { FindAlternatives(); }

namespace {
bool IsSwitch(const PathModifier& mod) { return mod.IsAlternativeSwitch(); }
}  // namespace

// Clearing first keeps a second call from doubling the entries. The flag is set even when no
// switch is found, so Get does not search again each time.
void PathSegment::FindAlternatives() {
    alternatives.clear();
    for (PathModifier* mod : GetGameObject().GetComponents<PathModifier>())
        if (IsSwitch(*mod)) alternatives.push_back(mod);
    alternativesFound_ = true;
}

BezierSpline* PathSegment::Init() {
    // Init runs more than once per level build (the snap, then the survey's list): a segment's
    // first fault is told once; the ones it brings along (a ragged spline of no length) are not.
    auto report = [this](const auto&... parts) {
        if (!reported_) engine::Log::Error("Path segment '", GetGameObject().Path(), "'", parts...);
        reported_ = true;
    };
    if (!_spline) _spline = GetComponent<BezierSpline>();
    BezierSpline* spline = _spline.Get();
    if (!spline) {
        report(" has no BezierSpline on its object; the hero passes it in one step. Add a spline to the segment.");
        Distance = kMinDistance;
        return nullptr;
    }
    const int count = spline->ControlPointCount();
    // 7 points pass (6 is divisible by 3), 8 do not (7 leaves 1). The fault is just logged; the
    // table is still built from the points there are.
    if (count < 4 || (count - 1) % 3 != 0) {
        report(": its spline has ", count, " control points; a spline needs 3 per curve plus 1 (4, 7, 10...)");
    }
    int samples = pathAccuracy;
    if (samples < 1) {
        report(": pathAccuracy ", pathAccuracy, " is not a sample count; 50 are used");
        samples = 50;
    }
    spline->CalculateArcLenghts(samples);
    Distance = spline->GetAccurateDistance();
    // The negated comparison also catches NaN, which compares false with everything; isfinite
    // catches an infinite length.
    if (!(Distance >= kMinDistance) || !std::isfinite(Distance)) {
        report(" has a length of ", Distance, " (its spline has fewer than two distinct points); the hero passes it in one step");
        Distance = kMinDistance;
    }
    return spline;
}

Vector3 PathSegment::FirstPoint() const {
    const BezierSpline* spline = _spline.Get();
    if (!spline || spline->points.empty()) return GetTransform().Position();
    return GetTransform().TransformPoint(spline->points.front());
}

Vector3 PathSegment::LastPoint() const {
    const BezierSpline* spline = _spline.Get();
    // Being const, this looks the spline up without storing it; Init does the storing.
    if (!spline) spline = GetComponent<BezierSpline>();  // Snap asks before Init has run
    if (!spline || spline->points.empty()) return GetTransform().Position();
    return GetTransform().TransformPoint(spline->points.back());
}

Vector3 PathSegment::GetPoint(float u) const {
    const BezierSpline* spline = _spline.Get();
    return spline ? spline->GetAccuratePoint(u) : GetTransform().Position();
}

// A switch without a segment is not asked for its decision, since the null test comes first. The
// alternative is returned as it is: its own switches are not followed.
PathSegment* PathSegment::Get() {
    if (!alternativesFound_) FindAlternatives();
    for (PathModifier* alternative : alternatives)
        if (alternative && alternative->GetAlternativeSegment() && alternative->ShouldUseAlternative())
            return alternative->GetAlternativeSegment();
    return this;
}

// Needs both a switch and a PathSegment on the parent; with either missing the segment stands for
// itself.
PathSegment* PathSegment::GetOriginal() {
    engine::Transform* parent = GetTransform().Parent();
    if (!parent || !PathModifier::FirstOn(parent->GetGameObject(), IsSwitch)) return this;
    PathSegment* original = parent->GetComponent<PathSegment>();
    return original ? original : this;
}

void PathSegment::HideObjectBeforeCheckpoint() {
    // Inactive ones too: an alternative switched on later must not show what lies behind the start.
    for (PathModifier* mod : GetGameObject().GetComponentsInChildren<PathModifier>(true)) mod->Hide();
}

void PathSegment::OnStart(Runner* /*runner*/) {}

// With loopCount 2 the first two finishes move the index and count down to 1 and 0; the third
// returns at once. From index 5 a return of -2 gives 3, and the hero's own step then leads to 4.
void PathSegment::OnFinish(Runner* runner) {
    if (!loopEnabled || loopCount == 0 || !runner) return;
    runner->AddToIndex(loopIndexReturn);
    // A negative count never reaches 0; it is left as it is rather than counted down for ever.
    if (loopCount > 0) --loopCount;
}

bool PathSegment::HasShootingWindow() const {
    return PathModifier::FirstOn(GetGameObject(), [](const PathModifier& m) { return m.IsShootingWindow(); });
}

std::optional<int> PathSegment::GetCheckPointIndex() const {
    const PathModifier* checkpoint =
        PathModifier::FirstOn(GetGameObject(), [](const PathModifier& m) { return m.CheckPointIndex().has_value(); });
    return checkpoint ? checkpoint->CheckPointIndex() : std::nullopt;
}

bool PathSegment::HasStop() const {
    return PathModifier::FirstOn(GetGameObject(), [](const PathModifier& m) { return m.IsStop(); });
}

PathModifier* PathSegment::GetAlternativeSwitch() const { return PathModifier::FirstOn(GetGameObject(), IsSwitch); }

bool PathSegment::CheckMod(const PathModifier* mod) const {
    const ModType type = mod->GetModType();
    if (type == ModType::Path) return true;
    bool draw = true;
    // A kind that is missing from the table counts as drawn; just a stored false hides it.
    return !drawGizmos.TryGetValue(type, draw) || draw;
}

bool PathSegment::Validate() {
    valid = GetGameObject().GetComponentsInChildren<PathSegment>(true).size() == 1 || GetAlternativeSwitch() != nullptr;
    return valid;
}

// Init is called first because it finds the spline. A point outside the control points leaves the
// previous result in place.
void PathSegment::GetPos() {
    BezierSpline* spline = Init();
    if (toLocal) {
        result = GetTransform().InverseTransformPoint(input);
    } else if (spline && point >= 0 && point < spline->ControlPointCount()) {
        result = spline->GetTransform().TransformPoint(spline->GetControlPoint(point));
    }
}

// Stores result unconverted. Control points are local to the spline's object, so result should
// come from GetPos with toLocal on, not from its world-space branch.
void PathSegment::Set() {
    BezierSpline* spline = _spline.Get();
    if (spline && point >= 0 && point < spline->ControlPointCount()) spline->SetControlPoint(point, result);
}

#pragma once
// A checkpoint of the level: at `activationTimeInCurve` of its segment it stores its number as the
// checkpoint the next run starts from (with the kill tally), tells the HUD, asks for the
// checkpoint advert and lights its marker with a floating text and a sound. A checkpoint the
// stored one has already reached shows lit from the start, silently.
//
// The marker and the teleport point are objects of the same pattern, held as Refs.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "level/modifiers/CheckPointObject.h"
#include "level/modifiers/ISpawner.h"
#include "level/path/PathModifier.h"

class CheckPointMod : public PathModifier, public ISpawner {
public:
    float activationTimeInCurve = 0.45f;  // segment progress at which the checkpoint triggers
    engine::Ref<CheckPointObject> checkpointObject;  // empty: the first one below, taken at Awake
    engine::Ref<engine::Transform> specialTeleportPosition;
    bool _activated = false;
    int _index = 0;  // the checkpoint's number within the level, given by the level assembly
    bool _forceActivate = false;  // stored early (a collectables stretch): activates once more when reached
    ENGINE_FIELDS(activationTimeInCurve, checkpointObject, specialTeleportPosition, _activated, _index,
                  _forceActivate)

    void Awake() override;
    void Evaluate(float t) override;
    // Lights the marker without text, sound or storing when the stored checkpoint has reached it.
    void OnStart(Runner* hero) override;
    // Not yet activated: a gun that keeps its kills throws them out here.
    void OnEnterPattern(PathSegmentSet* set, PathSegment* segment) override;
    engine::Transform* GetSpawnPosition() override { return specialTeleportPosition.Get(); }
    std::optional<int> CheckPointIndex() const override { return _index; }

    // The advert request, Save(false), the HUD's checkpoint event and the lit marker.
    void Activate();
    // Stores this checkpoint and the kill tally; `forceActivate` lets it activate again when reached.
    void Save(bool forceActivate);
    // Called while the level assembly numbers the checkpoints.
    void SetIndex(int index);
    int GetIndex() const { return _index; }

    // The marker, or null when the pattern has none.
    CheckPointObject* Marker();

    // The floating text's colours ("#8BFF1B" and "#22223F").
    static constexpr engine::Color kTextColor{139 / 255.0f, 1, 27 / 255.0f, 1};
    static constexpr engine::Color kOutlineColor{34 / 255.0f, 34 / 255.0f, 63 / 255.0f, 1};
};

#pragma once
// Objects switched on or off, or moved, by the current look, when they start and each time they
// are enabled. The lists are comma lists of look numbers; -1 stands for every look.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "foundation/SerializableDictionary.h"
#include "foundation/records/WorldId.h"

// Off at the first entry that is the current look or -1: "-1" (the default) is off everywhere.
class DisableInWorld : public engine::Component {
public:
    std::string disableInWorld = "-1";
    ENGINE_FIELDS(disableInWorld)
    void Start() override;
    void OnEnable() override;
    void Apply();

private:
    bool started_ = false;
};

// Kept at the first entry that is the current look or -1, off when no entry is: "-1" (the
// default) keeps it everywhere.
class EnableInWorld : public engine::Component {
public:
    std::string enabledInWorlds = "-1";
    ENGINE_FIELDS(enabledInWorlds)
    void Start() override;
    void OnEnable() override;
    void Apply();

private:
    bool started_ = false;
};

// The look's local position for the object, when it starts.
class OffsetsByWorld : public engine::Component {
public:
    SerializableDictionary<WorldId, engine::Vector3> offsetByWorld;
    ENGINE_FIELDS(offsetByWorld)
    void Start() override;
};

// Whether a comma list of look numbers keeps an object in look `w` (see EnableInWorld); a list
// that is not numbers is logged and reads as keeping it. `disable` reads it as DisableInWorld.
bool KeptInWorld(const std::string& list, int w, bool disable, const engine::Component& owner);

#pragma once
// Where the level build puts a hostage: the template "Hostage" under the spot (layer "Enemy") with
// a look drawn by weight from "Data/Hostages/Hostages". A page that is missing, empty or whose
// weights sum to 0 or less creates nothing (one message per run).
#include <random>

#include "combat/spots/Hostage.h"
#include "combat/spots/ObjectSpot.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "level/patterns/IHostageSpot.h"

class HostageSpot : public ObjectSpot, public IHostageSpot {
public:
    engine::Ref<Hostage> _hostage;
    bool hideDialog = false;  // the call for help is not shown
    ENGINE_FIELDS_BASE(ObjectSpot, _hostage, hideDialog)

    static constexpr const char* kVariations = "Data/Hostages/Hostages";

    void Create(std::mt19937& randomizer) override;
    Hostage* GetHostage() const { return _hostage.Get(); }
};

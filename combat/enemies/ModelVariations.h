#pragma once
// The looks an enemy or a hostage is given by its spot: one variant of an ordered list, chosen by
// weight with the level's generator. An enemy takes the variant's body material (and mesh when
// named), its guns, and as our own content its size and hat.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/render/Material.h"
#include "foundation/records/WeaponTypes.h"

class ModelVariations {
public:
    struct Variant {
        std::shared_ptr<engine::Template> objPreview;  // a still model for previews
        std::string icon;                              // sprite shown by the level-end kill screen
        std::string mesh;                              // body mesh; empty keeps the template's
        std::shared_ptr<engine::Material> mat;         // body material; none keeps the template's
        WeaponType gun = WeaponType::Invalid;          // right hand; a type the catalogue lacks: no gun
        WeaponType gunLeft = WeaponType::Invalid;      // left hand, carried but never fired
        std::int32_t rng_weight = 1;
        float scale = 1;                               // the whole figure's size
        std::shared_ptr<engine::Template> hat;         // put on the head; none: bare-headed
        ENGINE_FIELDS(objPreview, icon, mesh, mat, gun, gunLeft, rng_weight, scale, hat)
    };
    struct VariantList {
        Variant variant;
        ENGINE_FIELDS(variant)
    };

    std::vector<Variant> variants;
    ENGINE_FIELDS(variants)
};

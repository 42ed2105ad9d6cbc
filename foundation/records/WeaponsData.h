#pragma once
// One page of the weapon catalogue: the entries of one gun category, in the page's order. The
// resource catalogue (GameResources) indexes the eight pages by gun type and by category. Only the
// stored entry is here; the models and skin sets an entry loads on first use come with the guns.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/WeaponTypes.h"
#include "engine/data/FieldList.h"

class WeaponsData {
public:
    struct WeaponData {
        std::string name;  // English display name, also the fallback of the localised name
        WeaponType type = WeaponType::Pistol;
        WeaponCategory category = WeaponCategory::Pistols;
        WeaponConfiguration configuration = WeaponConfiguration::Double;
        float animationType = 1;  // the hero animator's "2HandedRotation"
        bool twoGuns = true;      // a gun in each hand (ignored for Single)
        bool useLeft = false;     // the one gun of the set is held in the left hand
        float damage = 5;         // per bullet of a shot
        std::int32_t magazineSize = 6;
        std::int32_t bulletsPerShot = 1;
        std::int32_t barrels = 1;         // for display only
        float delayBetweenShot = 0.065f;  // seconds between the bullets of a burst
        float forceMultiplier = 1;        // scales the impulse of a killing hit
        std::string resourceRightName;    // right-hand model under "Prefabs/Guns/"
        std::string resourceLeftName;     // left-hand model under "Prefabs/Guns/"; empty: none
        std::string skinPath;             // skin set under "Data/Skins/<category folder>/"; empty: none
        std::string indicator;            // the HUD's ammo indicator template; empty: the HUD's default
        ENGINE_FIELDS(name, type, category, configuration, animationType, twoGuns, useLeft, damage, magazineSize,
                      bulletsPerShot, barrels, delayBetweenShot, forceMultiplier, resourceRightName,
                      resourceLeftName, skinPath, indicator)

        // The skin folder of the category: "Pistols", "SMG", "AutomaticGuns", else empty.
        std::string_view GetCategory() const;
    };

    std::vector<WeaponData> list;
    ENGINE_FIELDS(list)

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<WeaponsData> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
};

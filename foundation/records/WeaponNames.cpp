/*
 * Turns gun ids and gun categories into their member names, the ids by scanning a table and the
 * categories by a switch. Both give an empty view for a value they do not list, and the views
 * point at string literals, so they stay valid for the whole run.
 */
#include "foundation/records/WeaponNames.h"

#include <utility>

std::string_view WeaponTypeName(WeaponType type) {
    using T = WeaponType;
    // Nothing ties this table to the enumeration: a gun id added there without a row here gets the
    // empty name. The spelling matters, because the analytics ids are built from it.
    static constexpr std::pair<T, std::string_view> kNames[] = {
        {T::Invalid, "Invalid"}, {T::Pistol, "Pistol"}, {T::Glock, "Glock"}, {T::Makarov, "Makarov"},
        {T::Mauser, "Mauser"}, {T::Pistole, "Pistole"}, {T::Revolver, "Revolver"}, {T::Revolver_2, "Revolver_2"},
        {T::Revolver_3, "Revolver_3"}, {T::Rhino, "Rhino"}, {T::Robocop, "Robocop"}, {T::Stechkin, "Stechkin"},
        {T::Apx, "Apx"}, {T::Apc9, "Apc9"}, {T::Mp5, "Mp5"}, {T::Mp5_Moded, "Mp5_Moded"}, {T::Scorpion, "Scorpion"},
        {T::Tac9, "Tac9"}, {T::Uzi, "Uzi"}, {T::Vector, "Vector"}, {T::Mp9, "Mp9"}, {T::M12_Beretta, "M12_Beretta"},
        {T::Mat49, "Mat49"}, {T::P90, "P90"}, {T::Blaster, "Blaster"}, {T::Pulser, "Pulser"}, {T::Megaton, "Megaton"},
        {T::Sci_3, "Sci_3"}, {T::Sci_4, "Sci_4"}, {T::Sci_5, "Sci_5"}, {T::Sci_6, "Sci_6"}, {T::Sci_7, "Sci_7"},
        {T::Sci_8, "Sci_8"}, {T::Sci_9, "Sci_9"}, {T::M416, "M416"}, {T::Akm, "Akm"}, {T::Aug, "Aug"},
        {T::Famas, "Famas"}, {T::Scar_L, "Scar_L"}, {T::Groza, "Groza"}, {T::Tar21, "Tar21"},
        {T::Tommy_Gun, "Tommy_Gun"}, {T::QBZ, "QBZ"}, {T::As_Val, "As_Val"}, {T::Ultimate_0, "Ultimate_0"},
        {T::Ultimate_1, "Ultimate_1"}, {T::Ultimate_2, "Ultimate_2"}, {T::Ultimate_3_witcher, "Ultimate_3_witcher"},
        {T::Ultimate_4_gravity, "Ultimate_4_gravity"}, {T::Base_usps, "Base_usps"}, {T::Base_deagle, "Base_deagle"},
        {T::Base_awm, "Base_awm"}, {T::Base_shuriken, "Base_shuriken"}, {T::Base_batgun, "Base_batgun"},
        {T::Base_wand, "Base_wand"}, {T::Base_rick, "Base_rick"}, {T::Base_crossbow, "Base_crossbow"},
        {T::Base_halo, "Base_halo"}, {T::Base_as_val, "Base_as_val"}, {T::vip_bfg, "vip_bfg"},
        {T::vip_bazooka, "vip_bazooka"}, {T::vip_minigun, "vip_minigun"}, {T::vip_echo, "vip_echo"},
        {T::bundle_dp, "bundle_dp"}, {T::bundle_arrow, "bundle_arrow"}, {T::bundle_bumblebee, "bundle_bumblebee"},
        {T::bundle_punisher, "bundle_punisher"}, {T::bundle_winter_soldier, "bundle_winter_soldier"},
        {T::bundle_epic, "bundle_epic"}, {T::bundle_christmas, "bundle_christmas"},
    };
    // The first match wins, so each id needs just one row. Glock, the third row, is found on the
    // third comparison.
    for (const auto& [t, name] : kNames)
        if (t == type) return name;
    return "";
}

std::string_view WeaponCategoryName(WeaponCategory category) {
    // There is no default label, so a compiler with switch warnings enabled can report a category
    // that has no case.
    switch (category) {
        // Invalid is a declared member with a name of its own, so a test for an empty result does
        // not catch it.
        case WeaponCategory::Invalid: return "Invalid";
        case WeaponCategory::Pistols: return "Pistols";
        case WeaponCategory::SMG: return "SMG";
        case WeaponCategory::SUPER: return "SUPER";
        case WeaponCategory::Automatic: return "Automatic";
        case WeaponCategory::ULTIMATE: return "ULTIMATE";
        case WeaponCategory::BASE: return "BASE";
        case WeaponCategory::VIP: return "VIP";
        case WeaponCategory::BUNDLE: return "BUNDLE";
    }
    // Reached when the value matches no case, such as one cast from an unlisted number. Without
    // this return the function would run off its end, which is undefined behaviour.
    return "";
}

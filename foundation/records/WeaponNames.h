#pragma once
// The member names of the gun ids and categories as declared (the analytics gun ids are built
// from them, lower-cased). "" for a value the enumeration does not declare.
#include <string_view>

#include "foundation/records/WeaponTypes.h"

std::string_view WeaponTypeName(WeaponType type);
std::string_view WeaponCategoryName(WeaponCategory category);

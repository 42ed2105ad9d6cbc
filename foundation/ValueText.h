#pragma once
// The text form of a value as the game writes it in debug texts and dictionary dumps: enumerations by
// member name (their number when the enumeration names none), numbers in their plain shortest form,
// booleans as True/False, vectors as (x.xx, y.yy, z.zz), records by their own ToString().
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"
#include "foundation/EnumInfo.h"

template <class T> std::string ValueText(const T& value) {
    if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (NamedEnum<T>) {
        return std::string(EnumName(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        std::string text(buffer, end);
        for (char& c : text)
            if (c == 'e') c = 'E';
        return text;
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", value.x, value.y, value.z);
        return buffer;
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", value.x, value.y);
        return buffer;
    } else if constexpr (requires { *value; bool(value); }) {
        return value ? ValueText(*value) : std::string();  // none writes as nothing
    } else {
        static_assert(sizeof(T) == 0, "no text form for this type: give it a ToString()");
    }
}

#pragma once
// What the game needs to know of an enumeration that it draws at random or writes as text.
// C++ cannot list an enumeration's members, so the enumeration's owner declares, next to it,
// either or both of these functions (found by argument-dependent lookup):
//
//     enum class EnemyCategory { Default = 0, Rare = 1, Boss = 2, Drone = 3 };
//     constexpr std::array<EnemyCategory, 4> EnumValues(EnemyCategory) { return {...}; }  // declared order
//     constexpr std::string_view EnumName(EnemyCategory c) { ... }                        // member name
#include <string_view>
#include <type_traits>

template <class E>
concept ListedEnum = std::is_enum_v<E> && requires(E e) { EnumValues(e); };

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::string_view>;
};

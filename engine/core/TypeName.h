#pragma once
#include <cstddef>
#include <string_view>

namespace engine {
// "Utils::FpsCounterUi" -> "FpsCounterUi": templates and controllers name a type without its
// namespace.
constexpr std::string_view UnqualifiedName(std::string_view name) {
    const std::size_t colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}
}  // namespace engine

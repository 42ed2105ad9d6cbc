#pragma once
// `engine::Json` declared but not defined: enough for a header that takes or returns it by
// reference or names it in a declaration. Code that builds, reads or holds a value by value
// includes engine/data/Json.h.
#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}  // namespace engine

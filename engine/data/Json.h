#pragma once
// Free-form JSON is nlohmann-json; `Json` keeps key order, so records write their fields in
// declaration order and templates read as written.
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}

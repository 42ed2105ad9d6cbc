#pragma once
// Free-form JSON is nlohmann-json; `Json` keeps key order, so records write their fields in
// declaration order and templates read as written.
//
// Text from outside (remote values, saves, assets, scripts) is parsed with ParseJson, never with
// Json::parse: copying, dumping and reading a value recurse once per level, so nesting is capped
// before any value is built.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/JsonFwd.h"

namespace engine {

// Deeper than anything the game writes or ships (its scenes nest about 15 levels).
inline constexpr int kMaxJsonDepth = 128;

// The value of `text`, or a discarded value (is_discarded()) with the reason in `error`: not
// JSON, or nested deeper than kMaxJsonDepth arrays and objects.
Json ParseJson(std::string_view text, std::string* error = nullptr);

// A value quoted for a message: its JSON text cut after `limit` characters (with "..."). Walks no
// further than it writes, so a huge or deep value costs no more than a short one.
std::string QuoteJson(const Json& value, std::size_t limit = 80);
}  // namespace engine

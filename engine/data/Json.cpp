#include "engine/data/Json.h"

namespace engine {
namespace {

// Where `text` first opens its (limit + 1)th level of arrays and objects, or npos; brackets inside
// strings do not count.
std::size_t TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Appends `value` to `out` until `out` holds more than `limit` characters; true when cut short.
bool QuoteInto(const Json& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) return true;
    if (value.is_object() || value.is_array()) {
        const bool object = value.is_object();
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ',';
            first = false;
            if (object) out += Json(it.key()).dump() + ':';
            if (QuoteInto(*it, out, limit)) return true;
        }
        out += object ? '}' : ']';
    } else {
        out += value.dump();
    }
    return out.size() > limit;
}

}  // namespace

Json ParseJson(std::string_view text, std::string* error) {
    if (const std::size_t at = TooDeepAt(text, kMaxJsonDepth); at != std::string_view::npos) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " + std::to_string(at + 1) + ")";
        return Json(Json::value_t::discarded);
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // The parser's message quotes the token it stopped at, which may be long.
        std::string what = e.what();
        if (what.size() > 160) what = what.substr(0, 160) + "...";
        if (error) *error = "not valid JSON (" + what + ")";
        return Json(Json::value_t::discarded);
    }
}

std::string QuoteJson(const Json& value, std::size_t limit) {
    std::string out;
    if (QuoteInto(value, out, limit)) {
        out.resize(limit);
        out += "...";
    }
    return out;
}

}  // namespace engine

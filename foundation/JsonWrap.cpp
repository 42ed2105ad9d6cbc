#include "foundation/JsonWrap.h"

#include "engine/core/Log.h"

namespace QuixUtils {

namespace detail {

std::string QuoteInner(std::string_view json) {
    const std::size_t first = json.find('[');
    const std::size_t last = json.rfind(']');
    if (first == std::string_view::npos || last == std::string_view::npos) return {};
    std::string text(json);
    // Insert at the later position first so the earlier one stays where it was.
    const std::size_t a = first + 1, b = last;
    text.insert(std::max(a, b), 1, '"');
    text.insert(std::min(a, b), 1, '"');
    return text;
}

// Copies as it goes rather than inserting in place: a delivered text of many rows costs one pass.
std::string QuoteRows(std::string text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t from = 0;
    for (int pass = 0; pass < 1000001; ++pass) {
        const std::size_t open = text.find('[', from);
        if (open == std::string::npos) break;
        out.append(text, from, open - from);
        out += '"';
        const std::size_t close = text.find(']', open);
        if (close == std::string::npos) {  // unbalanced: the quoted text no longer reads
            from = open;
            break;
        }
        out.append(text, open, close + 1 - open);
        out += '"';
        from = close + 1;
    }
    out.append(text, from);
    return out;
}

std::string QuoteTables(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    int depth = 0;
    for (const char c : text) {
        if (c == '[') {
            if (depth == 0) {
                out += '"';
                depth = 1;
            } else {
                ++depth;
            }
            out += c;
        } else if (c == ']') {
            out += c;
            if (depth == 1) out += '"';
            --depth;
        } else {
            out += c;
        }
    }
    return out;
}

void WarnFailed(std::string_view json, std::string_view fallback) {
    // A delivered text may be huge; its start says which it was.
    constexpr std::size_t kQuoted = 120;
    engine::Log::Warning("Failed To parse ", json.substr(0, kQuoted), json.size() > kQuoted ? "..." : "", ", with default ", fallback);
}

}  // namespace detail

std::string JsonWrapIntermediate::ToString() const {
    std::string text;
    for (const std::string& s : array) text += s + "  :  ";
    return text;
}

}  // namespace QuixUtils

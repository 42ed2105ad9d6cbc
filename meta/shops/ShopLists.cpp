/*
 * Turns hand-edited comma lists of integers into vectors that callers can use without checking for
 * bad text. Read cuts the text at commas, trims and parses each piece, and falls back to the
 * caller's list when nothing parses. LogOnce remembers each complaint in the set behind Logged, so
 * a list read repeatedly is reported once until ResetStatics clears the set.
 */
#include "meta/shops/ShopLists.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace ShopLists {
namespace {

std::set<std::string>& Logged() {
    static std::set<std::string> logged;
    return logged;
}

std::string_view Trim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    const std::size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The text is part of the id, so a changed list under the same key is logged again.
void LogOnce(std::string_view key, std::string_view text, std::string_view what) {
    std::string id(key);
    id += '\n';
    id += text;
    if (!Logged().insert(id).second) return;
    engine::Log::Error("Remote list ", key, " \"", text, "\" ", what);
}

}  // namespace

std::vector<int> Read(std::string_view text, std::string_view key, const std::vector<int>& fallback) {
    std::vector<int> out;
    bool bad = false;
    std::size_t start = 0;
    // The `<=` lets a trailing comma yield a last empty piece: "5,x,7," gives {5, 7} and sets
    // `bad`.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view piece = Trim(text.substr(start, comma - start));
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) bad = true;
        else out.push_back(value);
        start = comma + 1;
    }
    if (out.empty()) {
        LogOnce(key, text, "has no valid number; using the built-in list");
        return fallback;
    }
    if (bad) LogOnce(key, text, "has pieces that are not numbers; they are skipped");
    return out;
}

int At(const std::vector<int>& list, int index) {
    // Checked first because std::clamp needs its upper bound, here size - 1, not below 0.
    if (list.empty()) return 0;
    return list[std::size_t(std::clamp(index, 0, int(list.size()) - 1))];
}

void ResetStatics() { Logged().clear(); }

}  // namespace ShopLists

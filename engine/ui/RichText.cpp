/*
 * Splits a tagged string into its plain text and the byte ranges that have their own colour. Parse
 * goes through the text once, copying ordinary bytes and keeping a stack of open colours; each
 * accepted tag first ends the current stretch, so a stretch has a single colour. ParseColor
 * decides whether an opening tag counts.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Matched byte for byte: a tag written in capitals is ordinary text, although colour names ignore
// case.
constexpr std::string_view kOpen = "<color=", kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Only `a` is lowered, so `b`, the table's name, must be in lower case.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != b[i]) return false;
    return true;
}

// The count must equal the number of rows: a spare entry would have an empty name, and an empty
// colour value would match it as black.
constexpr std::array<std::pair<std::string_view, unsigned>, 22> kNames{{
    {"aqua", 0x00FFFF}, {"black", 0x000000}, {"blue", 0x0000FF}, {"brown", 0xA52A2A}, {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B}, {"fuchsia", 0xFF00FF}, {"green", 0x008000}, {"grey", 0x808080}, {"lightblue", 0xADD8E6},
    {"lime", 0x00FF00}, {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080}, {"olive", 0x808000},
    {"orange", 0xFFA500}, {"purple", 0x800080}, {"red", 0xFF0000}, {"silver", 0xC0C0C0}, {"teal", 0x008080},
    {"white", 0xFFFFFF}, {"yellow", 0xFFFF00},
}};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    // The size test keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays 1 when only six digits are given. "#FF800040" gives 1, 128/255, 0 and
        // 64/255.
        float channel[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channel[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        return Color(channel[0], channel[1], channel[2], channel[3]);
    }
    for (const auto& [name, rgb] : kNames)
        if (SameName(value, name))
            return Color(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, 1);
    return std::nullopt;
}

RichText RichText::Parse(std::string_view text) {
    RichText out;
    if (!MayHaveTags(text)) {
        out.plain = text;
        return out;
    }
    out.plain.reserve(text.size());
    std::vector<Color> open;  // the spans open at this point, innermost last
    std::size_t spanStart = 0;
    // Ends the current stretch of plain text, which kept the innermost open colour, if any.
    auto cut = [&] {
        if (!open.empty() && out.plain.size() > spanStart) {
            // Red nested directly in red would give two touching spans; the earlier one is
            // extended instead.
            if (!out.spans.empty() && out.spans.back().end == spanStart && out.spans.back().color == open.back())
                out.spans.back().end = out.plain.size();
            else
                out.spans.push_back({spanStart, out.plain.size(), open.back()});
        }
        spanStart = out.plain.size();
    };
    // With "b" inside a red tag between "a" and "c", the plain text is "abc" and the one span is
    // [1, 2).
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '<') {
            if (text.compare(at, kOpen.size(), kOpen) == 0) {
                const std::size_t end = text.find('>', at);
                if (end != std::string_view::npos) {
                    if (auto color = ParseColor(text.substr(at + kOpen.size(), end - at - kOpen.size()))) {
                        cut();
                        open.push_back(*color);
                        at = end + 1;
                        continue;
                    }
                }
            } else if (!open.empty() && text.compare(at, kClose.size(), kClose) == 0) {
                cut();
                open.pop_back();
                at += kClose.size();
                continue;
            }
        }
        // A rejected tag loses only its '<' to the plain text here, so a valid tag starting
        // further inside it is still found.
        out.plain += text[at++];
    }
    cut();
    return out;
}

}  // namespace engine

#pragma once
// Colour tags inside a text: "<color=#RRGGBB>", "<color=#RRGGBBAA>" or "<color=NAME>" (a common web
// colour name, optionally in double quotes) opens a span, "</color>" closes the innermost one.
// Spans nest; one left open runs to the end of the text. Anything else, an unknown tag, a bad colour
// or a "</color>" with no span open, is ordinary text and shows as written. Texts measure and wrap
// their tag-free words; the renderer colours the spans.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichText {
    // Bytes [begin, end) of `plain` drawn in `color` instead of the text's own colour.
    struct Span {
        std::size_t begin = 0, end = 0;
        Color color;
        bool operator==(const Span&) const = default;
    };
    std::string plain;        // the text without its tags
    std::vector<Span> spans;  // in order, not overlapping, none empty

    // Cheap: a text with no '<' has no tags (its plain text is itself).
    static bool MayHaveTags(std::string_view text) { return text.find('<') != std::string_view::npos; }
    static RichText Parse(std::string_view text);
    // The colour a tag names: "#RRGGBB", "#RRGGBBAA" or a name; nothing when it names none.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine

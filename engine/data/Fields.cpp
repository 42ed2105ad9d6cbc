/*
 * Collects field-read failures as messages that carry the path of the field being read, and joins
 * them into one short line for the caller.
 */
#include "engine/data/Fields.h"

namespace engine {

void FieldReader::Fail(std::string_view message) {
    const std::string at = Where();
    errors.push_back(at.empty() ? std::string(message) : at + ": " + std::string(message));
}

std::string FieldReader::Where() const {
    std::string at;
    for (const auto& w : where) at += w;
    return at;
}

bool ExpectType(const Json& j, bool ok, std::string_view expected, FieldReader& r) {
    if (!ok) r.Fail("expected " + std::string(expected) + ", got " + QuoteJson(j));
    return ok;
}

std::string JoinFieldErrors(const std::vector<std::string>& errors) {
    constexpr std::size_t kShown = 8;
    std::string joined;
    // Shows 8 errors at most: with 10, the line ends in "; and 2 more".
    for (std::size_t i = 0; i < errors.size() && i < kShown; ++i) joined += (i ? "; " : "") + errors[i];
    if (errors.size() > kShown) joined += "; and " + std::to_string(errors.size() - kShown) + " more";
    return joined;
}

bool DropRefsFrom(FieldReader& r, std::size_t first) {
    // Entries before `first` belong to fields read earlier and must survive. A null `refs` means
    // nothing was queued.
    if (r.refs && r.refs->size() > first) r.refs->erase(r.refs->begin() + std::ptrdiff_t(first), r.refs->end());
    return false;
}

}  // namespace engine

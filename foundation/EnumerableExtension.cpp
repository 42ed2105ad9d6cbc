/*
 * Picks one number from a separated list, either clamping or wrapping the index, and makes random
 * identifiers.
 */
#include "foundation/EnumerableExtension.h"

namespace EnumerableExtension {

int SplitPick(std::string_view text, int pick, char separator) {
    const std::vector<int> values = Utilities::Split(text, separator);
    // A pick past the end takes the last piece. An empty list gives -1, which throws below, as
    // does a negative pick.
    const int i = std::min(pick, int(values.size()) - 1);
    if (i < 0) throw std::out_of_range("SplitPick: no piece " + std::to_string(pick) + " in '" + std::string(text) + "'");
    return values[std::size_t(i)];
}

int SplitPickModded(std::string_view text, int pick, char separator) {
    const std::vector<int> values = Utilities::Split(text, separator);
    // Wraps round: pick 5 of three pieces reads index 2.
    const int i = pick % int(values.size());
    if (i < 0) throw std::out_of_range("SplitPickModded: no piece " + std::to_string(pick) + " in '" + std::string(text) + "'");
    return values[std::size_t(i)];
}

namespace detail {

std::pair<std::uint64_t, std::uint64_t> NewIdentifier() {
    // Each thread seeds its own generator, so calls need no lock.
    thread_local std::mt19937_64 source{std::random_device{}()};
    const std::uint64_t high = source();
    return {high, source()};
}

}  // namespace detail

}  // namespace EnumerableExtension

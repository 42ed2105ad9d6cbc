#pragma once
// Picks from sequences (any random-access range) and from separated lists. Random draws use the
// engine's global source: an integer in [0, count).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "foundation/Utilities.h"

namespace EnumerableExtension {

// The integer of piece min(pick, count - 1) of a separated list (Utilities::Split rules); a
// negative pick throws std::out_of_range.
int SplitPick(std::string_view text, int pick, char separator);
// The integer of piece pick mod count; a negative pick throws std::out_of_range.
int SplitPickModded(std::string_view text, int pick, char separator);

template <std::ranges::random_access_range R> using Element = std::ranges::range_value_t<R>;

// A uniformly drawn element; throws std::out_of_range for an empty sequence.
template <std::ranges::random_access_range R> Element<R> PickRandom(const R& sequence) {
    const auto count = std::ranges::ssize(sequence);
    if (count == 0) throw std::out_of_range("PickRandom: the sequence is empty");
    return std::ranges::begin(sequence)[engine::Random::Range(0, int(count))];
}

// The element at index mod count (the remainder keeps the sign of index). An empty sequence logs
// "No elements in the list!" and gives the default value; a negative index throws std::out_of_range.
template <std::ranges::random_access_range R> Element<R> PickModded(const R& sequence, int index) {
    const auto count = std::ranges::ssize(sequence);
    if (count == 0) {
        engine::Log::Error("No elements in the list!");
        return Element<R>{};
    }
    const auto i = index % count;
    if (i < 0) throw std::out_of_range("PickModded: negative index " + std::to_string(index));
    return std::ranges::begin(sequence)[i];
}

// The element at min(index, count - 1); throws std::out_of_range for an empty sequence or a
// negative index.
template <std::ranges::random_access_range R> Element<R> PickClamped(const R& sequence, int index) {
    const auto count = std::ranges::ssize(sequence);
    const auto i = std::min<std::ptrdiff_t>(index, count - 1);
    if (i < 0) throw std::out_of_range("PickClamped: index " + std::to_string(index) + " in a sequence of " + std::to_string(count));
    return std::ranges::begin(sequence)[i];
}

namespace detail {
// Fresh 128-bit identifiers; apart from the engine's source, so shuffling moves no other draw.
std::pair<std::uint64_t, std::uint64_t> NewIdentifier();
}  // namespace detail

// The elements in a new random order: each gets a fresh random 128-bit identifier and they are
// sorted by it.
template <std::ranges::input_range R> std::vector<std::ranges::range_value_t<R>> Shuffle(const R& sequence) {
    using T = std::ranges::range_value_t<R>;
    std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, T>> tagged;
    for (const auto& e : sequence) tagged.emplace_back(detail::NewIdentifier(), e);
    std::sort(tagged.begin(), tagged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(tagged.size());
    for (auto& [id, e] : tagged) out.push_back(std::move(e));
    return out;
}

}  // namespace EnumerableExtension

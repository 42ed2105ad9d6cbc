#pragma once
// A pick from a sequence (any random-access range). The draw uses the engine's global source: an
// integer in [0, count).
#include <ranges>
#include <stdexcept>

#include "engine/platform/Random.h"

namespace EnumerableExtension {

template <std::ranges::random_access_range R> using Element = std::ranges::range_value_t<R>;

// A uniformly drawn element; throws std::out_of_range for an empty sequence.
template <std::ranges::random_access_range R> Element<R> PickRandom(const R& sequence) {
    const auto count = std::ranges::ssize(sequence);
    if (count == 0) throw std::out_of_range("PickRandom: the sequence is empty");
    return std::ranges::begin(sequence)[engine::Random::Range(0, int(count))];
}

}  // namespace EnumerableExtension

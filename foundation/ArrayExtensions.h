#pragma once
// Operations over lists: walk, random extraction and a random element. Draws use the engine's
// global source: an integer in [0, count).
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/platform/Random.h"

namespace ArrayExtensions {

// Calls `action` on every element in index order.
template <class T, class F> void Action(std::vector<T>& list, F&& action) {
    for (T& e : list) action(e);
}
template <class T, std::size_t N, class F> void Action(T (&array)[N], F&& action) {
    for (T& e : array) action(e);
}

// Draws an element and removes it, except that with keepOne the last element stays in the list.
// Throws std::out_of_range for an empty list.
template <class T> T ExtractRandomValue(std::vector<T>& list, bool keepOne) {
    if (list.empty()) throw std::out_of_range("ExtractRandomValue: the list is empty");
    const auto i = std::size_t(engine::Random::Range(0, int(list.size())));
    T value = list[i];
    if (!(keepOne && list.size() == 1)) list.erase(list.begin() + std::ptrdiff_t(i));
    return value;
}

// A drawn element, or the default value (0, none) for an empty list.
template <class T> T Random(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[std::size_t(engine::Random::Range(0, int(list.size())))];
}

}  // namespace ArrayExtensions

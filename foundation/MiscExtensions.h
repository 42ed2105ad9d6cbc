#pragma once
// Value, colour and text helpers, the random enumeration values and the list readers' twins.
// Random draws use the engine's global source (integer draws exclude the upper end).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/time/Curve.h"
#include "engine/platform/Random.h"
#include "foundation/EnumInfo.h"

using Color32 = glm::u8vec4;  // r, g, b, a in 0..255

namespace engine {
class Camera;
class RectTransform;
class Renderer;
}  // namespace engine

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

namespace MiscExtensions {

// ---- list readers (Utilities::Split rules and errors) ----
std::vector<int> SplitToInt(std::string_view text, char separator);
// With two or more numbers a uniform integer in [first, second], else 0.
int SplitRandomTwoIntValues(std::string_view text, char separator);

// ---- random enumeration values: one of the declared values, in ascending value order ----
// Each throws std::out_of_range when no candidate is left.
template <ListedEnum E> E RandomEnumValue();
template <ListedEnum E> E RandomEnumValueExcept(E value);
template <ListedEnum E> E RandomEnumValueExcept(E value, E value2);
template <ListedEnum E> E RandomEnumValueExceptMulti(const std::vector<E>& values);

// ---- numbers ----
// (value - from1) / (to1 - from1) * (to2 - from2) + from2, not clamped.
float Map(float value, float from1, float to1, float from2, float to2);
float Map01(float value, float from, float to);
// multiple * round(value / multiple), halves to the even one.
float RoundToNearestMultiple(float value, float multiple);
// The engine's approximate float equality: within a millionth of the larger magnitude.
bool Approx(float value, float other);
float Dampen(float value, float damper);
// Blends by 1 - smoothing^dt (clamped to 0..1).
float SmoothDamp(float source, float target, float smoothing, float dt);
// Blends by 1 - e^(-lambda * dt) (clamped to 0..1): frame-rate independent damping.
float DampLambda(float a, float b, float lambda, float dt);
engine::Vector2 DampLambda(const engine::Vector2& a, const engine::Vector2& b, float lambda, float dt);
// Trapezoidal rule over [low, high] in n steps.
float Integrate(const std::function<float(float)>& f, float low, float high, int n);
float IntegrateCurve(const engine::Curve& curve, float startTime, float endTime, int steps);

// ---- views ----
// Whether the renderer's world bounding box meets the camera's view frustum.
bool IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera);

// ---- colours ----
engine::Color SetAlpha(const engine::Color& color, float alpha);
engine::Color SetRGB(const engine::Color& color, float r, float g, float b);
// `rgb`'s red, green and blue with `color`'s alpha.
engine::Color SetRGB(const engine::Color& color, const engine::Color& rgb);
float GetLightness(const engine::Color& color);
Color32 SetAlpha(const Color32& color, std::uint8_t alpha);
// Red, green and blue each minus / plus the byte, clamped to 0..255; alpha kept.
Color32 SubtractNoAlpha(const Color32& color, std::uint8_t subtrahend);
Color32 AddNoAlpha(const Color32& color, std::uint8_t addend);

// ---- texts ----
// False when there is no source.
bool Contains(std::optional<std::string_view> source, std::string_view toCheck, StringComparison comparison);
// A count as a short text: 1500 "1.5K", 1999 "2K", 2500000 "2.5M", 999999 "1000K"; below 1000
// (and negative) the plain integer. One decimal at most, halves rounded away from zero.
std::string KiloFormat(int n);
// "hh:mm:ss", preceded by the days and a point from a day on: 90000 gives "1.01:00:00".
std::string SecondsToTime(long long seconds);

// ---- interface ----
// Sets the pivot and moves the local position by size * (new pivot - old pivot), so the
// rectangle stays where it was. Nothing for no rect.
void SetPivot(engine::RectTransform* rect, const engine::Vector2& pivot);

// ---- definitions ----

namespace detail {
template <class E> std::vector<E> SortedValues() {
    const auto declared = EnumValues(E{});
    std::vector<E> values(declared.begin(), declared.end());
    std::stable_sort(values.begin(), values.end(), [](E a, E b) {
        return std::underlying_type_t<E>(a) < std::underlying_type_t<E>(b);
    });
    return values;
}
template <class E> E Draw(const std::vector<E>& candidates) {
    if (candidates.empty()) throw std::out_of_range("RandomEnumValue: no value left to draw");
    return candidates[std::size_t(engine::Random::Range(0, int(candidates.size())))];
}
template <class E> void RemoveFirst(std::vector<E>& values, E value) {
    auto it = std::find(values.begin(), values.end(), value);
    if (it != values.end()) values.erase(it);
}
}  // namespace detail

template <ListedEnum E> E RandomEnumValue() { return detail::Draw(detail::SortedValues<E>()); }

template <ListedEnum E> E RandomEnumValueExcept(E value) {
    std::vector<E> values = detail::SortedValues<E>();
    detail::RemoveFirst(values, value);
    return detail::Draw(values);
}

template <ListedEnum E> E RandomEnumValueExcept(E value, E value2) {
    std::vector<E> values = detail::SortedValues<E>();
    detail::RemoveFirst(values, value);
    detail::RemoveFirst(values, value2);
    return detail::Draw(values);
}

template <ListedEnum E> E RandomEnumValueExceptMulti(const std::vector<E>& excluded) {
    std::vector<E> values;
    for (E v : detail::SortedValues<E>())
        if (std::find(values.begin(), values.end(), v) == values.end() &&
            std::find(excluded.begin(), excluded.end(), v) == excluded.end())
            values.push_back(v);
    return detail::Draw(values);
}

}  // namespace MiscExtensions

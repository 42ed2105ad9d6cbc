#include "foundation/MiscExtensions.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Utilities.h"

namespace MiscExtensions {

std::vector<int> SplitToInt(std::string_view text, char separator) { return Utilities::Split(text, separator); }

int SplitRandomTwoIntValues(std::string_view text, char separator) {
    const std::vector<int> values = Utilities::Split(text, separator);
    if (values.size() < 2) return 0;
    return engine::Random::Range(values[0], values[1] + 1);
}

float Map(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float Map01(float value, float from, float to) { return (to - from) * value + from; }

float RoundToNearestMultiple(float value, float multiple) {
    return multiple * std::nearbyint(value / multiple);  // the default rounding mode: halves to even
}

bool Approx(float value, float other) {
    return std::fabs(other - value) < std::max(1e-6f * std::max(std::fabs(value), std::fabs(other)), FLT_TRUE_MIN * 8);
}

float Dampen(float value, float damper) { return (value - 1) / damper + 1; }

namespace {
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
}  // namespace

float SmoothDamp(float source, float target, float smoothing, float dt) {
    const float t = Clamp01(1 - std::pow(smoothing, dt));
    return source + (target - source) * t;
}

float DampLambda(float a, float b, float lambda, float dt) {
    const float t = Clamp01(1 - std::exp(-lambda * dt));
    return a + (b - a) * t;
}

engine::Vector2 DampLambda(const engine::Vector2& a, const engine::Vector2& b, float lambda, float dt) {
    const float t = Clamp01(1 - std::exp(-lambda * dt));
    return a + (b - a) * t;
}

float Integrate(const std::function<float(float)>& f, float low, float high, int n) {
    const float h = (high - low) / float(n);
    float s = (f(low) + f(high)) / 2;
    for (int i = 1; i < n; ++i) s += f(low + h * float(i));
    return h * s;
}

float IntegrateCurve(const engine::Curve& curve, float startTime, float endTime, int steps) {
    return Integrate([&](float time) { return curve.Evaluate(time); }, startTime, endTime, steps);
}

engine::Color SetAlpha(const engine::Color& color, float alpha) { return {color.r, color.g, color.b, alpha}; }
engine::Color SetRGB(const engine::Color& color, float r, float g, float b) { return {r, g, b, color.a}; }
engine::Color SetRGB(const engine::Color& color, const engine::Color& rgb) { return {rgb.r, rgb.g, rgb.b, color.a}; }
float GetLightness(const engine::Color& color) { return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b; }

Color32 SetAlpha(const Color32& color, std::uint8_t alpha) { return {color.r, color.g, color.b, alpha}; }

Color32 SubtractNoAlpha(const Color32& color, std::uint8_t subtrahend) {
    auto sub = [&](std::uint8_t c) { return std::uint8_t(std::max(0, int(c) - int(subtrahend))); };
    return {sub(color.r), sub(color.g), sub(color.b), color.a};
}

Color32 AddNoAlpha(const Color32& color, std::uint8_t addend) {
    auto add = [&](std::uint8_t c) { return std::uint8_t(std::min(255, int(c) + int(addend))); };
    return {add(color.r), add(color.g), add(color.b), color.a};
}

bool IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera) {
    const auto frustum = engine::Frustum::FromMatrix(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    return frustum.Intersects(renderer.WorldBounds());
}

bool Contains(std::optional<std::string_view> source, std::string_view toCheck, StringComparison comparison) {
    if (!source) return false;
    if (comparison == StringComparison::Ordinal) return source->find(toCheck) != std::string_view::npos;
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out) c = char(std::tolower((unsigned char)c));
        return out;
    };
    return lower(*source).find(lower(toCheck)) != std::string::npos;
}

namespace {

// `value` (at least 1) with at most one decimal: first to seven significant digits, as a float
// carries them, then rounded half away from zero at the first decimal; ".0" is dropped.
std::string OneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", double(value));  // d.dddddde+XX
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 6);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    const int integerDigits = exponent + 1;
    const int keep = integerDigits + 1;  // the digits up to the first decimal
    std::string kept = digits.substr(0, std::size_t(std::min(keep, 7)));
    while (int(kept.size()) < keep) kept += '0';
    if (keep < 7 && digits[std::size_t(keep)] >= '5') {
        int i = int(kept.size()) - 1;
        for (; i >= 0 && kept[std::size_t(i)] == '9'; --i) kept[std::size_t(i)] = '0';
        if (i >= 0) ++kept[std::size_t(i)];
        else kept.insert(kept.begin(), '1');
    }
    const std::string whole = kept.substr(0, kept.size() - 1);
    const char decimal = kept.back();
    return decimal == '0' ? whole : whole + "." + decimal;
}

}  // namespace

void SetPivot(engine::RectTransform* rect, const engine::Vector2& pivot) {
    if (!rect) return;
    const engine::Vector2 shift = rect->Size() * (pivot - rect->Pivot());
    rect->SetPivot(pivot);
    rect->SetLocalPosition(rect->LocalPosition() + engine::Vector3(shift, 0));
}

std::string KiloFormat(int n) {
    if (n > 999999) return OneDecimal(float(n) / 1000000.0f) + "M";
    if (n >= 1000) return OneDecimal(float(n) / 1000.0f) + "K";
    return std::to_string(n);
}

std::string SecondsToTime(long long seconds) {
    const bool negative = seconds < 0;
    unsigned long long s = negative ? 0ull - (unsigned long long)seconds : (unsigned long long)seconds;
    const unsigned long long days = s / 86400;
    s %= 86400;
    char buffer[48];
    if (days > 0)
        std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu:%02llu:%02llu", negative ? "-" : "", days, s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%s%02llu:%02llu:%02llu", negative ? "-" : "", s / 3600, s / 60 % 60, s % 60);
    return buffer;
}

}  // namespace MiscExtensions

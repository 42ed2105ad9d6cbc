/*
 * Parses separated lists, draws random numbers, copies templates onto a layer, maps points between
 * cameras and blends gradients. The operations are static and keep no state of their own. Split
 * hands each piece to ParseInt, object creation ends in the recursive SetLayer, and the
 * LerpGradient forms differ only in the flags they pass to Lerp.
 */
#include "foundation/Utilities.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Gradient.h"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

// Trims both ends, takes one optional sign, then reads digits only: " +7 " gives 7, while "-", "1
// 2" and a blank piece throw.
int Utilities::ParseInt(std::string_view piece) {
    std::size_t i = 0, end = piece.size();
    while (i < end && IsBlank(piece[i])) ++i;
    while (end > i && IsBlank(piece[end - 1])) --end;
    bool negative = false;
    if (i < end && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
    if (i == end) throw std::invalid_argument("'" + std::string(piece) + "' is not an integer");
    std::int64_t value = 0;
    for (; i < end; ++i) {
        const char c = piece[i];
        if (c < '0' || c > '9') throw std::invalid_argument("'" + std::string(piece) + "' is not an integer");
        // The limit is tested after each digit, so the 64-bit sum cannot overflow however long the
        // piece is. It admits 2147483648, one past the largest int, because "-2147483648" must
        // parse; the same digits without a minus are caught below, once the sign is applied.
        value = value * 10 + (c - '0');
        if (value > std::int64_t(std::numeric_limits<int>::max()) + 1)
            throw std::out_of_range("'" + std::string(piece) + "' does not fit 32 bits");
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) throw std::out_of_range("'" + std::string(piece) + "' does not fit 32 bits");
    return int(value);
}

std::vector<int> Utilities::Split(std::string_view text, char separator) {
    std::vector<int> values;
    std::size_t start = 0;
    // Leaves after the piece that no separator follows, so the result holds at least one value:
    // "3,5" gives the pieces at 0 and 2, and "3," fails on its empty last piece.
    for (;;) {
        const std::size_t end = text.find(separator, start);
        values.push_back(ParseInt(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) return values;
        start = end + 1;
    }
}

std::vector<std::string> Utilities::SplitNames(std::string_view text, char separator) {
    constexpr std::string_view kBlank = " \t\r\n\f\v";
    std::vector<std::string> names;
    std::size_t start = 0;
    // start may equal the size, where substr still gives an empty piece; the last pass sets it one
    // past the size and ends the loop. " a b , ,c" gives "a b" and "c".
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (const std::size_t first = piece.find_first_not_of(kBlank); first != std::string_view::npos)
            names.emplace_back(piece.substr(first, piece.find_last_not_of(kBlank) - first + 1));
        start = end + 1;
    }
    return names;
}

int Utilities::RandomRange(std::mt19937& generator, int min, int max) {
    // Widened before subtracting, since the full int range has 2^32 values. With min 3, max 5 and
    // n 7 the span is 3 and the result 3 + 7 mod 3 = 4.
    const std::int64_t span = std::int64_t(max) - min + 1;
    // The remainder by zero below would be undefined.
    if (span == 0) throw std::invalid_argument("RandomRange: max is min - 1");
    const std::int64_t n = std::int64_t(generator() >> 1);  // the 31-bit draw
    return int(min + n % span);
}

bool Utilities::CoinFlip() { return engine::Random::Range(0, 2) == 0; }

void Utilities::SetLayer(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    engine::Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) SetLayer(t.GetChild(i)->GetGameObject(), layer);
}

void Utilities::SetLayer(engine::GameObject& object, std::string_view layerName) {
    // The name is looked up once; the recursion then works on the number.
    SetLayer(object, engine::Layers::NameToLayer(layerName));
}

engine::GameObject* Utilities::LoadGameObjectOnUI(const engine::Template* original, engine::Transform* parent,
                                                  const engine::Vector3& scale) {
    engine::GameObject* copy = engine::Instantiate(original, parent);
    if (!copy) return nullptr;
    engine::Transform& t = copy->GetTransform();
    t.SetLocalScale(scale);
    t.SetLocalPosition(engine::Vectors::Zero);
    SetLayer(*copy, "UI");
    return copy;
}

engine::GameObject* Utilities::CreateObject(const engine::Template* original, std::string_view layerName) {
    return CreateObject(original, nullptr, true, layerName);
}

engine::GameObject* Utilities::CreateObject(const engine::Template* original, engine::Transform* parent,
                                            bool inWorldSpace, std::string_view layerName) {
    if (!original) return nullptr;
    engine::GameObject* copy = nullptr;
    if (inWorldSpace) {
        const engine::Transform& source = original->Prototype().GetTransform();
        copy = engine::Instantiate(original, source.LocalPosition(), source.LocalRotation(), parent);
    } else {
        copy = engine::Instantiate(original, parent);
    }
    if (copy) SetLayer(*copy, layerName);
    return copy;
}

engine::Vector3 Utilities::WorldToWorld(const engine::Vector3& position, const engine::Camera& camWorld,
                                        const engine::Camera& camScreen) {
    return camScreen.ViewportToWorldPoint(camWorld.WorldToViewportPoint(position));
}

engine::Vector3 Utilities::WorldToAnotherCameraWorld(const engine::Vector3& position, std::string_view tag) {
    const engine::Camera* main = engine::Camera::Main();
    const engine::GameObject* tagged = engine::GameObject::FindWithTag(tag);
    // A missing object and an object without a camera both end as null and share one error below.
    const engine::Camera* other = tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
    if (!main) throw std::runtime_error("WorldToAnotherCameraWorld: there is no main camera");
    if (!other) throw std::runtime_error("WorldToAnotherCameraWorld: no camera on an object tagged '" + std::string(tag) + "'");
    return WorldToWorld(position, *main, *other);
}

engine::Gradient Utilities::Lerp(const engine::Gradient& a, const engine::Gradient& b, float t, bool noAlpha, bool noColor) {
    std::vector<float> times;
    // Times are compared exactly, so keys at 0.5 and 0.501 both stay. Keys at 0 and 1 in a and at
    // 0, 0.5 and 1 in b give 0, 1, 0.5: the list is not sorted here.
    auto note = [&](float time) {
        if (std::find(times.begin(), times.end(), time) == times.end()) times.push_back(time);
    };
    if (!noColor) {
        for (const auto& k : a.ColorKeys()) note(k.time);
        for (const auto& k : b.ColorKeys()) note(k.time);
    }
    if (!noAlpha) {
        for (const auto& k : a.AlphaKeys()) note(k.time);
        for (const auto& k : b.AlphaKeys()) note(k.time);
    }
    t = std::clamp(t, 0.0f, 1.0f);
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::GradientAlphaKey> alphas;
    for (const float time : times) {
        // Both gradients are evaluated at every listed time, even where only one has a key. With t
        // 0.25, reds of 1 and 0 blend to 0.75, and alpha blends alike; the flags choose the times
        // sampled, not the channels.
        const engine::Color c = glm::mix(a.Evaluate(time), b.Evaluate(time), t);
        colors.push_back({c, time});
        alphas.push_back({c.a, time});
    }
    return engine::Gradient(std::move(colors), std::move(alphas));
}

engine::Gradient Utilities::LerpGradient(const engine::Gradient& a, const engine::Gradient& b, float t) {
    return Lerp(a, b, t, false, false);
}
engine::Gradient Utilities::LerpGradientNoAlpha(const engine::Gradient& a, const engine::Gradient& b, float t) {
    return Lerp(a, b, t, true, false);
}
engine::Gradient Utilities::LerpGradientNoColor(const engine::Gradient& a, const engine::Gradient& b, float t) {
    return Lerp(a, b, t, false, true);
}

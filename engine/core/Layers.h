#pragma once
// The 32 named object layers. Layer 0 is "Default" and 5 is "UI"; the game names the rest.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Layers {
public:
    static constexpr int Count = 32;
    // Names a layer; false (logged) when the index is outside 0..31 or the name is used elsewhere.
    static bool Define(int index, std::string_view name);
    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static const std::string& LayerToName(int index);  // empty when unnamed or out of range
    // A bit mask of the named layers; an unknown name adds nothing and is warned about.
    static std::uint32_t Mask(std::initializer_list<std::string_view> names);
    // Puts the object and everything below it on the layer (0..31; another is refused, logged).
    static void SetRecursively(GameObject& root, int layer);
    static void Reset();

private:
    static std::array<std::string, Count>& Names();
};

}  // namespace engine

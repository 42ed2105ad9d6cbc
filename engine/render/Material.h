#pragma once
// Materials: a shader (lit by one directional light and the ambient colour, or unlit) with named
// colour, float and texture properties. The shaders read "_Color" (multiplied into everything),
// "_MainTex" (a texture path), "_MainTex_ST" (its tiling x, y and offset z, w; tiled textures
// repeat), "_EmissionColor" (added, lit shader) and "_Cutoff" (alpha below it
// is discarded when above 0). Colours with alpha below 1 draw blended, after the opaque objects.
//
// A property block sets properties for one renderer over its shared material, without copying it.
//
// Asset files (".mat", JSON):
//   {"shader": "Lit" | "Unlit", "colors": {"_Color": [r, g, b, a]}, "floats": {"_Cutoff": 0.5},
//    "textures": {"_MainTex": "Sprites/Wood"}, "fog": true}
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Named properties; the base of materials and property blocks.
class MaterialProperties {
public:
    void SetColor(std::string_view name, const Color& c) { colors_[std::string(name)] = c; }
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    void SetTexture(std::string_view name, std::string path) { textures_[std::string(name)] = std::move(path); }
    bool HasColor(std::string_view name) const { return colors_.contains(std::string(name)); }
    bool HasFloat(std::string_view name) const { return floats_.contains(std::string(name)); }
    bool HasTexture(std::string_view name) const { return textures_.contains(std::string(name)); }
    // The property, or `fallback` when it is not set.
    Color GetColor(std::string_view name, const Color& fallback = {1, 1, 1, 1}) const;
    float GetFloat(std::string_view name, float fallback = 0) const;
    std::string GetTexture(std::string_view name) const;  // empty when not set

    const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, std::string, std::less<>>& Textures() const { return textures_; }
    bool IsEmpty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }
    void Clear();

protected:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
};

class MaterialPropertyBlock : public MaterialProperties {};

class Material : public MaterialProperties {
public:
    enum class Shader : int { Lit, Unlit };

    static constexpr std::array<std::string_view, 1> Extensions{".mat"};
    // Null (logged) when the file is not a material description.
    static std::shared_ptr<Material> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
    // Lit white, shared.
    static std::shared_ptr<Material> Default();

    Material() = default;
    explicit Material(Shader s) : shader(s) {}

    Shader shader = Shader::Lit;
    bool fog = true;  // takes part in the scene's distance fog
    std::string name;

    Color GetColorProperty() const { return GetColor("_Color"); }
    void SetColorProperty(const Color& c) { SetColor("_Color", c); }
};

// What a renderer draws with: its material's properties with its block's over them.
struct ResolvedMaterial {
    const Material* material;
    const MaterialPropertyBlock* block;  // may be null
    Color GetColor(std::string_view name, const Color& fallback = {1, 1, 1, 1}) const;
    float GetFloat(std::string_view name, float fallback = 0) const;
    std::string GetTexture(std::string_view name) const;
};

}  // namespace engine

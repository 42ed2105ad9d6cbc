/*
 * Stores and looks up named material properties, and builds materials from JSON files. A draw
 * reads through ResolvedMaterial, which asks the renderer's property block first and the shared
 * material second, falling back to the caller's default when neither has the name. Loading is all
 * or nothing: one bad entry drops the whole material.
 */
#include "engine/render/Material.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace engine {

Color MaterialProperties::GetColor(std::string_view name, const Color& fallback) const {
    // The maps use std::less<>, so a string_view is looked up without building a std::string.
    auto it = colors_.find(name);
    return it != colors_.end() ? it->second : fallback;
}

float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : fallback;
}

std::string MaterialProperties::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it != textures_.end() ? it->second : std::string();
}

void MaterialProperties::Clear() {
    colors_.clear();
    floats_.clear();
    textures_.clear();
}

std::shared_ptr<Material> Material::Default() {
    // Made on the first call and then shared, so changing a property on it changes every user of
    // the default material.
    static auto m = [] {
        auto d = std::make_shared<Material>();
        d->name = "(default)";
        return d;
    }();
    return m;
}

std::shared_ptr<Material> Material::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    std::ifstream in(file, std::ios::binary);
    const Json j = ParseJson(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    // Logs the reason and gives a null that each error path returns directly, so a half-filled
    // material never leaves this function.
    auto fail = [&](const char* why) {
        Log::Error("Material '", resourcePath, "': ", why);
        return nullptr;
    };
    if (!j.is_object()) return fail("not a JSON object");
    auto m = std::make_shared<Material>();
    m->name = std::string(resourcePath);
    // A file without a shader key is treated as Lit.
    const std::string shader = j.value("shader", "Lit");
    if (shader == "Lit") m->shader = Shader::Lit;
    else if (shader == "Unlit") m->shader = Shader::Unlit;
    else return fail("shader is neither \"Lit\" nor \"Unlit\"");
    // A fog value that is not a boolean is ignored and the default of true stays, unlike a bad
    // colour, which fails the load.
    if (j.contains("fog") && j["fog"].is_boolean()) m->fog = j["fog"].get<bool>();
    // A missing section, or one that is not an object, is skipped without an error; only the
    // entries inside a section are checked strictly.
    if (const auto it = j.find("colors"); it != j.end() && it->is_object())
        for (const auto& [k, v] : it->items()) {
            if (!v.is_array() || v.size() < 3 || v.size() > 4) return fail("a colour is not [r, g, b] or [r, g, b, a]");
            for (const Json& c : v)
                if (!c.is_number()) return fail("a colour is not [r, g, b] or [r, g, b, a]");
            // Alpha defaults to 1, so [1, 0.5, 0] is stored as (1, 0.5, 0, 1).
            m->SetColor(k, {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f});
        }
    if (const auto it = j.find("floats"); it != j.end() && it->is_object())
        for (const auto& [k, v] : it->items()) {
            if (!v.is_number()) return fail("a float property is not a number");
            m->SetFloat(k, v.get<float>());
        }
    if (const auto it = j.find("textures"); it != j.end() && it->is_object())
        for (const auto& [k, v] : it->items()) {
            if (!v.is_string()) return fail("a texture property is not a path");
            m->SetTexture(k, v.get<std::string>());
        }
    return m;
}

Color ResolvedMaterial::GetColor(std::string_view name, const Color& fallback) const {
    // Asks whether the block has the name instead of comparing values, so a block can override a
    // property even with a value equal to the fallback. The material pointer is used without a
    // check and must not be null.
    if (block && block->HasColor(name)) return block->GetColor(name);
    return material->GetColor(name, fallback);
}

float ResolvedMaterial::GetFloat(std::string_view name, float fallback) const {
    if (block && block->HasFloat(name)) return block->GetFloat(name);
    return material->GetFloat(name, fallback);
}

std::string ResolvedMaterial::GetTexture(std::string_view name) const {
    if (block && block->HasTexture(name)) return block->GetTexture(name);
    return material->GetTexture(name);
}

}  // namespace engine

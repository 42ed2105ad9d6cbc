/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and bit masks.
 * Lookups and definitions share that table, while objects store just an index, so renaming a layer
 * leaves them where they are. Reset brings back the starting names and drops the game's own.
 */
#include "engine/core/Layers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::array<std::string, Layers::Count> BuiltIn() {
    std::array<std::string, Layers::Count> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
}  // namespace

std::array<std::string, Layers::Count>& Layers::Names() {
    static std::array<std::string, Count> names = BuiltIn();
    return names;
}

bool Layers::Define(int index, std::string_view name) {
    if (index < 0 || index >= Count || name.empty()) {
        Log::Error("Layers: cannot name layer ", index, " '", name, "'; use 0..31 and a name");
        return false;
    }
    // A name may be given again to its own index but not to a second one, so it leads to at most
    // one layer.
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != index) {
        Log::Error("Layers: '", name, "' already names layer ", existing);
        return false;
    }
    Names()[std::size_t(index)] = name;
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    // Unnamed slots are skipped, so an empty name gives -1 instead of the first free slot.
    for (int i = 0; i < Count; ++i)
        if (!names[std::size_t(i)].empty() && names[std::size_t(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int index) {
    static const std::string none;
    return index >= 0 && index < Count ? Names()[std::size_t(index)] : none;
}

std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        // The unsigned 1 keeps the shift defined for layer 31. Default and UI give 1 | 32 = 33.
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
        else Log::Warning("Layers: no layer is named '", name, "'; the mask leaves it out");
    }
    return mask;
}

void Layers::SetRecursively(GameObject& root, int layer) {
    if (layer < 0 || layer >= Count) {
        Log::Warning("Layers: cannot put '", root.Path(), "' on layer ", layer, "; use 0..31");
        return;
    }
    root.SetLayer(layer);
    for (int i = 0; i < root.ChildCount(); ++i) SetRecursively(root.ChildAt(i), layer);
}

void Layers::Reset() { Names() = BuiltIn(); }

}  // namespace engine

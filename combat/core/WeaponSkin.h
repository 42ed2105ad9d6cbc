#pragma once
// The looks of one gun: a list of skins, index 0 the default one. The collection keeps, per gun,
// the index of the skin chosen from this list. Skin sets are data pages under "Data/Skins/<the
// category folder>/<the record's skinPath>".
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldList.h"

struct Skin {
    std::string _mesh;     // a built-in shape or a mesh asset; empty: the model's own
    std::string _texture;  // the main texture's resource path; empty: the model's own
    ENGINE_FIELDS(_mesh, _texture)
};

class WeaponSkin {
public:
    std::vector<Skin> skins;
    ENGINE_FIELDS(skins)

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<WeaponSkin> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
};

#pragma once
// Scene objects that take the current look: an object swapped for its look's variant, and a spot
// that places one of its templates, chosen from the level generator.
#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "foundation/SerializableDictionary.h"
#include "foundation/records/WorldId.h"

// Each look's variant of an object, as a data page: {"variants": {"m_keys": [...], "m_values": [...]}}.
struct EnvironmentSwapper {
    SerializableDictionary<WorldId, std::shared_ptr<engine::Template>> variants;
    ENGINE_FIELDS(variants)
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<EnvironmentSwapper> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
};

// Swapped for its look's variant when it starts and each time it is enabled again; the check runs
// once (a variant that carries one of these is never swapped again). A road background object
// with no variant stays only in the looks World_0 and World_2.
class EnvironmentObject : public engine::Component {
public:
    std::shared_ptr<EnvironmentSwapper> swapper;
    bool swapItems = true;
    bool changeLayer = false;            // the variant takes this object's layer
    bool isRoadBackgroundObject = false;
    bool useVariantTransform = false;    // the variant keeps its template's own local placement
    ENGINE_FIELDS(swapper, swapItems, changeLayer, isRoadBackgroundObject, useVariantTransform)

    void Start() override;
    void OnEnable() override;
    // The object that stands in the place after the check: the new variant, or this object's.
    engine::GameObject* Check();

private:
    bool started_ = false;  // the first check waits for Start, after the whole tree is built
};

// Places one of its templates under itself, chosen from the level generator; an entry that is no
// template leaves the spot empty.
class EnvironmentSpot : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Template>> enviromentObjects;
    ENGINE_FIELDS(enviromentObjects)

    void Randomize(std::mt19937& generator);
};

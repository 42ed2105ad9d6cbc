/*
 * Holds the outfit record by shared pointer because its cells keep bare pointers into that record,
 * so the record must stay alive and its variants unmoved as long as the cells are used.
 */
#pragma once
// One page of the outfit screen: a cell per outfit of one outfit page, in its order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "foundation/records/PlayerVariations.h"

class UIOutfits;
class UIOutfitsCell;

class UIOutfitsPage : public engine::Component {
public:
    std::shared_ptr<engine::Template> pOutfitsCell;
    // The parent of the cells; when unset, they go directly under the page's own transform.
    engine::Ref<engine::Transform> cellOwner;
    ENGINE_FIELDS(pOutfitsCell, cellOwner)

    std::vector<engine::Ref<UIOutfitsCell>> cells;
    UIOutfits* owner = nullptr;
    std::shared_ptr<PlayerVariations> data;
    std::string pageName;

    void Setup(std::shared_ptr<PlayerVariations> data, UIOutfits* owner, const std::string& pageName);
    void UpdateData(bool with_animation);
    void PrepareOpen();
    void PlayShowAnimation();
    bool ContainsOutfit(Unlocks::Outfit outfit) const;
    std::string GetPageName() const { return pageName; }
};

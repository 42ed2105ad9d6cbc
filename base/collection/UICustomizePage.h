#pragma once
// One page of the gun collection screen: a cell per gun of one catalogue page, in its order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "foundation/records/WeaponsData.h"

class UICustomize;
class UICustomizeCell;

class UICustomizePage : public engine::Component {
public:
    std::shared_ptr<engine::Template> pCell;
    engine::Ref<engine::Transform> cellParent;
    ENGINE_FIELDS(pCell, cellParent)

    std::vector<engine::Ref<UICustomizeCell>> cells;
    UICustomize* owner = nullptr;
    std::shared_ptr<WeaponsData> data;
    std::string pageName;

    void Setup(UICustomize* owner, std::shared_ptr<WeaponsData> data, const std::string& pname);
    // New cells for every gun of the page.
    void Refresh();
    void UpdateData();
    UICustomizeCell* GetSelectedCell() const;
    // Activates the page; with animation its owned cells pop in, counted from 0, after `delay`.
    void Show(bool with_animation, float delay);
    void Hide();
    bool ContainsGun(const WeaponsData::WeaponData& gun) const;
    std::string GetPageName() const;
};

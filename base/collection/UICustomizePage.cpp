/*
 * Builds and drives the gun cells of one collection page. Setup stores the catalogue page and
 * calls Refresh, which replaces the children of the cell parent with freshly made cells. The
 * remaining methods walk `cells`, whose weak entries may come back null and are then passed over.
 * Without page data or a cell template the page simply stays empty.
 */
#include "base/collection/UICustomizePage.h"

#include "base/collection/UICustomize.h"
#include "base/collection/UICustomizeCell.h"
#include "engine/core/GameObject.h"

void UICustomizePage::Setup(UICustomize* screen, std::shared_ptr<WeaponsData> page, const std::string& pname) {
    owner = screen;
    data = std::move(page);
    Refresh();
    pageName = pname;
}

void UICustomizePage::Refresh() {
    cells.clear();
    engine::Transform* parent = cellParent.Get();
    if (!parent) parent = &GetTransform();
    // Backwards, so the indexes still to visit stay right even if a destroyed child leaves the
    // parent at once.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject& old = parent->GetChild(i)->GetGameObject();
        old.SetActive(false);
        engine::Destroy(&old);
    }
    if (!data || !pCell) return;
    for (const WeaponsData::WeaponData& gun : data->list) {
        engine::GameObject* made = engine::Instantiate(pCell.get(), parent);
        UICustomizeCell* cell = made ? made->GetComponent<UICustomizeCell>() : nullptr;
        if (!cell) continue;
        // The cell is handed the address of the record inside the list, so the list must not grow
        // or shrink while cells point into it.
        cell->Setup(owner, this, &gun);
        cells.emplace_back(cell);
    }
}

void UICustomizePage::UpdateData() {
    for (const engine::Ref<UICustomizeCell>& cell : cells)
        if (UICustomizeCell* c = cell.Get()) c->UpdateData();
}

UICustomizeCell* UICustomizePage::GetSelectedCell() const {
    for (const engine::Ref<UICustomizeCell>& cell : cells)
        if (UICustomizeCell* c = cell.Get(); c && c->IsSelected()) return c;
    return nullptr;
}

void UICustomizePage::Show(bool with_animation, float delay) {
    GetGameObject().SetActive(true);
    if (!with_animation) return;
    int shown = 0;
    // Inactive cells take no number: with active, inactive, active the two active ones get 0 and
    // 1, leaving no gap in the animation.
    for (const engine::Ref<UICustomizeCell>& cell : cells)
        if (UICustomizeCell* c = cell.Get(); c && c->GetGameObject().ActiveSelf()) c->Show(shown++, delay);
}

void UICustomizePage::Hide() { GetGameObject().SetActive(false); }

bool UICustomizePage::ContainsGun(const WeaponsData::WeaponData& gun) const {
    for (const engine::Ref<UICustomizeCell>& cell : cells)
        if (const UICustomizeCell* c = cell.Get(); c && c->data && c->data->type == gun.type) return true;
    return false;
}

std::string UICustomizePage::GetPageName() const {
    // A page set up without a name is called after the category of its first gun.
    if (!pageName.empty() || !data) return pageName;
    return data->list.empty() ? std::string() : UICustomize::GetCategoryName(data->list.front().category);
}

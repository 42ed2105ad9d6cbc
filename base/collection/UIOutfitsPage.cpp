/*
 * Builds a row of cells from an outfit record and passes the screen's calls on to them. Setup
 * comes first, then UpdateData, which switches the cells of locked outfits off, and only then
 * PlayShowAnimation, which skips inactive cells.
 */
#include "base/collection/UIOutfitsPage.h"

#include "base/collection/UIOutfitsCell.h"
#include "engine/core/GameObject.h"

void UIOutfitsPage::Setup(std::shared_ptr<PlayerVariations> page, UIOutfits* screen, const std::string& title) {
    data = std::move(page);
    owner = screen;
    pageName = title;
    engine::Transform* parent = cellOwner.Get();
    if (!parent) parent = &GetTransform();
    // Clears every child, including any placed in the scene; counting down keeps the remaining
    // indices valid even if a child leaves the list at once.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject& old = parent->GetChild(i)->GetGameObject();
        old.SetActive(false);
        engine::Destroy(&old);
    }
    cells.clear();
    if (!data || !pOutfitsCell) return;
    for (const PlayerVariations::PlayerVariant& variant : data->variants) {
        engine::GameObject* made = engine::Instantiate(pOutfitsCell.get(), parent);
        UIOutfitsCell* cell = made ? made->GetComponent<UIOutfitsCell>() : nullptr;
        if (!cell) continue;
        // The cell keeps this address, so the loop must go by reference; a copy would be gone
        // after each pass.
        cell->Setup(&variant, this, screen);
        cells.emplace_back(cell);
    }
}

void UIOutfitsPage::UpdateData(bool with_animation) {
    for (const engine::Ref<UIOutfitsCell>& cell : cells)
        if (UIOutfitsCell* c = cell.Get()) c->UpdateData(with_animation);
}

void UIOutfitsPage::PrepareOpen() {
    for (const engine::Ref<UIOutfitsCell>& cell : cells)
        if (UIOutfitsCell* c = cell.Get()) c->PrepareOpen();
}

void UIOutfitsPage::PlayShowAnimation() {
    int count = 0;
    // Only active cells advance the count, so locked ones leave no gap: owned, locked, owned gives
    // delays of 0 and 0.035 s.
    for (const engine::Ref<UIOutfitsCell>& cell : cells)
        if (UIOutfitsCell* c = cell.Get(); c && c->GetGameObject().ActiveSelf()) c->PlayShowAnimation(count++);
}

bool UIOutfitsPage::ContainsOutfit(Unlocks::Outfit outfit) const {
    for (const engine::Ref<UIOutfitsCell>& cell : cells)
        if (const UIOutfitsCell* c = cell.Get(); c && c->data && c->data->type == outfit) return true;
    return false;
}

#pragma once
// The gun collection screen (panel Customize): every gun page of the weapon catalogue as a page of
// a snapping horizontal scroll, with a cell per owned gun, and the preview beside it with the
// chosen gun's stats and skins. Choosing a gun stores it at once in "selected_weapon"; choosing
// the selected one closes the screen, which rebuilds the hero's gun and reports a changed gun.
// Each opening rebuilds the pages from the catalogue and the collection; the suitcase's opening
// (UICustomizeSuitcaseAnimEvents) brings the pages and the pop-in rectangles in.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/records/WeaponTypes.h"
#include "foundation/records/WeaponsData.h"
#include "screens/UIPanel.h"
#include "screens/widgets/UIPagedScroll.h"

class UICustomizeCell;
class UICustomizePage;
class UICustomizePaging;
class UICustomizePreview;

class UICustomize : public UIPanel {
public:
    // The diagonal of a 1125 x 2436 screen, the background pattern's reference.
    static constexpr float kReferenceDiagonal = 2683.2295f;

    std::shared_ptr<engine::Template> pCustomizePage;
    engine::Ref<UICustomizePreview> preview;
    engine::Ref<UICustomizePaging> paging;
    engine::Ref<engine::RectTransform> pageParent;
    engine::Ref<UIPagedScroll> scroll;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::CanvasGroup> buttonLeft, buttonRight;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Transform> closeButton, titleRect, statsRect, playerRect, pagingRect;
    engine::Ref<engine::Image> glow;
    ENGINE_FIELDS_BASE(UIPanel, pCustomizePage, preview, paging, pageParent, scroll, background, buttonLeft,
                       buttonRight, titleText, closeButton, titleRect, statsRect, playerRect, pagingRect, glow)

    std::vector<engine::Ref<UICustomizePage>> pages;  // in catalogue order
    const WeaponsData::WeaponData* selected = nullptr;
    int gunOnShow = -1;  // the gun selected when the screen opened

    void Show() override;
    void Hide() override;
    void OnExitButton() { Hide(); }
    // Hide, then Show again 0.1 s (unscaled) later.
    void OnRestartButton();
    void OnClickCell(UICustomizeCell* cell);
    void OnLeftButton();
    void OnRightButton();
    void OnChangeSkinLeft() { ChangeSkin(-1); }
    void OnChangeSkinRight() { ChangeSkin(1); }
    void OnScrollFinished();
    void OnSuitcaseOpened();

    const WeaponsData::WeaponData* GetSelected();
    // The stored "selected_weapon"'s entry; the first gun of the catalogue's first gun page when
    // the catalogue lacks it (then stored at once by OnDataChanged).
    static const WeaponsData::WeaponData* RefreshSelected();
    UICustomizeCell* FindSelectedCell() const;
    void ScrollToPage(int page);
    int CurrentPage() const;
    void UpdateLeftRightButtons(bool with_animation);
    void OnDataChanged();
    void Setup();

    // The catalogue's gun pages in the screen's order: pistols, SMGs, automatics, super,
    // ultimate, base, bundle, VIP; a page the catalogue lacks (or an empty one) is left out.
    static std::vector<std::shared_ptr<WeaponsData>> GunPages();
    static std::string GetCategoryName(WeaponCategory category);
    // "weapon_name_" + the gun type's name in lower case.
    static std::string GetLocalizedGunName(WeaponType type);
    static void PrintWeaponNames();

    // The background pattern's texture scale: x = firstScaleX x the rectangle's diagonal / the
    // reference diagonal, y = x / (the rectangle's aspect / the texture's aspect), so the pattern
    // keeps its density and aspect on every screen shape.
    static engine::Vector2 BackgroundTiling(float firstScaleX, engine::Vector2 rect, engine::Vector2 texture);
    engine::Vector2 backgroundTiling{1, 1};  // the last opening's, for a patterned background sprite

private:
    void ChangeSkin(int by);
    // At every opening; nothing without a background sprite (the shipped one is a flat colour).
    void FixBackground();
};

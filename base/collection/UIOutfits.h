#pragma once
// The outfit screen (panel Outfits): the catalogue's four outfit pages (classic, ultimate, base,
// bundles) as pages of a snapping horizontal scroll, one cell per outfit (a locked one hidden), and
// a preview hero wearing the chosen outfit with the selected gun, turned by a finger. Choosing an
// owned outfit wears it at once (stored, the hero re-dressed); choosing the worn one closes the
// screen, which reports a changed outfit once. The pages are built at the first opening in a
// scene and reused by later openings.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/records/PlayerVariations.h"
#include "foundation/records/Unlocks.h"
#include "screens/UIPanel.h"
#include "screens/widgets/UIPagedScroll.h"

class UICustomizePaging;
class UIOutfitsCell;
class UIOutfitsPage;
class UIOutfitsPreview;

class UIOutfits : public UIPanel {
public:
    std::shared_ptr<engine::Template> pOutfitsPage;
    engine::Ref<UIOutfitsPreview> preview;
    engine::Ref<engine::RectTransform> pageOwner;
    engine::Ref<UIPagedScroll> scroll;
    engine::Ref<engine::Text> pageTitle;
    engine::Ref<UICustomizePaging> paging;
    engine::Ref<engine::Image> background, previewBackground, glow;
    engine::Ref<engine::Transform> closeButton, titleRect, playerRect, pagingRect, shadow;
    engine::Ref<engine::CanvasGroup> buttonLeft, buttonRight;
    std::shared_ptr<PlayerVariations> classicPageVariations, ultimatePageVariations, basePageVariations,
        bundlePageVariations;
    ENGINE_FIELDS_BASE(UIPanel, pOutfitsPage, preview, pageOwner, scroll, pageTitle, paging, background,
                       previewBackground, glow, closeButton, titleRect, playerRect, pagingRect, shadow, buttonLeft,
                       buttonRight, classicPageVariations, ultimatePageVariations, basePageVariations,
                       bundlePageVariations)

    const PlayerVariations::PlayerVariant* selected = nullptr;
    std::vector<engine::Ref<UIOutfitsPage>> pages;
    bool initialised = false;
    int startCharacterVariant = -1;

    void Show() override;
    void Hide() override;
    void OnExitButton() { Hide(); }
    void OnLeftButton();
    void OnRightButton();
    void OnScrollEnded();
    void OnClickCell(UIOutfitsCell* cell);
    void PlayOpenAnimation();
    const PlayerVariations::PlayerVariant* GetSelected();
    void UpdateLeftRightButtons(bool with_animation);
    void OnDataChanged();
    void Setup();
    void Load();
    int CurrentPage() const;

    // "outfit_name_" + the outfit's name in lower case.
    static std::string GetLocalizedOutfitName(Unlocks::Outfit outfit);
    static void PrintOutfitNames();
};

#include "base/collection/CollectionComponents.h"

#include "base/collection/UICustomize.h"
#include "base/collection/UICustomizeCell.h"
#include "base/collection/UICustomizePage.h"
#include "base/collection/UICustomizePaging.h"
#include "base/collection/UICustomizePreview.h"
#include "base/collection/UICustomizeSuitcaseAnimEvents.h"
#include "base/collection/UIOutfits.h"
#include "base/collection/UIOutfitsCell.h"
#include "base/collection/UIOutfitsPage.h"
#include "base/collection/UIOutfitsPreview.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"

void RegisterCollectionComponents() {
    using engine::ComponentRegistry;
    using engine::EventMethods;
    ComponentRegistry::Register<UICustomize>("UICustomize");
    ComponentRegistry::Register<UICustomizePage>("UICustomizePage");
    ComponentRegistry::Register<UICustomizeCell>("UICustomizeCell");
    ComponentRegistry::Register<UICustomizePaging>("UICustomizePaging");
    ComponentRegistry::Register<UICustomizePreview>("UICustomizePreview");
    ComponentRegistry::Register<UICustomizeSuitcaseAnimEvents>("UICustomizeSuitcaseAnimEvents");
    ComponentRegistry::Register<UIOutfits>("UIOutfits");
    ComponentRegistry::Register<UIOutfitsPage>("UIOutfitsPage");
    ComponentRegistry::Register<UIOutfitsCell>("UIOutfitsCell");
    ComponentRegistry::Register<UIOutfitsPreview>("UIOutfitsPreview");

    EventMethods::Register<UICustomize>("UICustomize", "OnExitButton", &UICustomize::OnExitButton);
    EventMethods::Register<UICustomize>("UICustomize", "OnRestartButton", &UICustomize::OnRestartButton);
    EventMethods::Register<UICustomize>("UICustomize", "OnLeftButton", &UICustomize::OnLeftButton);
    EventMethods::Register<UICustomize>("UICustomize", "OnRightButton", &UICustomize::OnRightButton);
    EventMethods::Register<UICustomize>("UICustomize", "OnChangeSkinLeft", &UICustomize::OnChangeSkinLeft);
    EventMethods::Register<UICustomize>("UICustomize", "OnChangeSkinRight", &UICustomize::OnChangeSkinRight);
    EventMethods::Register<UICustomize>("UICustomize", "OnScrollFinished", &UICustomize::OnScrollFinished);
    EventMethods::Register<UICustomize>("UICustomize", "OnSuitcaseOpened", &UICustomize::OnSuitcaseOpened);
    EventMethods::Register<UICustomizeCell>("UICustomizeCell", "OnClick", &UICustomizeCell::OnClick);
    EventMethods::Register<UICustomizeCell>("UICustomizeCell", "Test", &UICustomizeCell::Test);
    EventMethods::Register<UICustomizeSuitcaseAnimEvents>("UICustomizeSuitcaseAnimEvents", "OnSuitcaseOpenAnimFinished",
                                                          &UICustomizeSuitcaseAnimEvents::OnSuitcaseOpenAnimFinished);
    EventMethods::Register<UIOutfits>("UIOutfits", "OnExitButton", &UIOutfits::OnExitButton);
    EventMethods::Register<UIOutfits>("UIOutfits", "OnLeftButton", &UIOutfits::OnLeftButton);
    EventMethods::Register<UIOutfits>("UIOutfits", "OnRightButton", &UIOutfits::OnRightButton);
    EventMethods::Register<UIOutfits>("UIOutfits", "OnScrollEnded", &UIOutfits::OnScrollEnded);
    EventMethods::Register<UIOutfits>("UIOutfits", "PlayOpenAnimation", &UIOutfits::PlayOpenAnimation);
    EventMethods::Register<UIOutfitsCell>("UIOutfitsCell", "OnClick", &UIOutfitsCell::OnClick);
}

/*
 * Makes the gun and outfit collection screens known to the engine: first their component types,
 * then the methods that can be called by name, for the four types that have such handlers.
 */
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
#include "engine/ui/UIEventFields.h"

void RegisterCollectionComponents() {
    ENGINE_REGISTER(UICustomize, UICustomizePage, UICustomizeCell, UICustomizePaging, UICustomizePreview,
                    UICustomizeSuitcaseAnimEvents, UIOutfits, UIOutfitsPage, UIOutfitsCell, UIOutfitsPreview);

    // The list goes beyond buttons: OnScrollFinished and OnSuitcaseOpened carry the screen through
    // a page change and its opening, so a renamed handler has to be changed here as well.
    ENGINE_METHODS(UICustomize, OnExitButton, OnRestartButton, OnLeftButton, OnRightButton, OnChangeSkinLeft,
                   OnChangeSkinRight, OnScrollFinished, OnSuitcaseOpened);
    ENGINE_METHODS(UICustomizeCell, OnClick, Test);
    ENGINE_METHODS(UICustomizeSuitcaseAnimEvents, OnSuitcaseOpenAnimFinished);
    ENGINE_METHODS(UIOutfits, OnExitButton, OnLeftButton, OnRightButton, OnScrollEnded, PlayOpenAnimation);
    ENGINE_METHODS(UIOutfitsCell, OnClick);
}

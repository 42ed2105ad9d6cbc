/*
 * Ties the winter event into the rest of the program: one function registers its component types
 * and the methods that events can call, the other passes the reset on to the two classes.
 */
#include "meta/winter/WinterComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "meta/winter/ChristmasGift.h"
#include "meta/winter/UIChristmasEventHandler.h"
#include "meta/winter/UIChristmasPromo.h"
#include "meta/winter/UIChristmasUnlockPromo.h"
#include "meta/winter/UIPresent.h"
#include "meta/winter/WinterEvent.h"

void RegisterWinterComponents() {
    ENGINE_REGISTER(UIChristmasEventHandler, UIPresent, UIChristmasPromo, UIChristmasUnlockPromo, ChristmasGift,
                    GiftToken);
    ENGINE_METHODS(UIPresent, OnClick);
    ENGINE_METHODS(UIChristmasPromo, Hide);
    ENGINE_METHODS(UIChristmasUnlockPromo, Hide);
}

void ResetWinterStatics() {
    // Also drops the cached requirements, so the next read takes them from the configuration
    // again.
    WinterEvent::ResetStatics();
    UIChristmasEventHandler::ResetStatics();
}

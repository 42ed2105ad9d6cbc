/*
 * Hands the component types of the screen parts to the engine's registration macros, together with
 * single methods of seven of them, and passes a reset on to the four classes that keep static
 * state. The two functions share no data: one fills the registry, the other touches only those
 * classes' own statics.
 */
#include "screens/widgets/WidgetComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIEventFields.h"
#include "screens/anim/ButtonAnimation.h"
#include "screens/anim/FloatingWorldText.h"
#include "screens/anim/PressMeAnimation.h"
#include "screens/anim/ScaleUpAnimator.h"
#include "screens/anim/Spinner.h"
#include "screens/anim/UIAnimator.h"
#include "screens/anim/UIConfetti.h"
#include "screens/anim/UIElement.h"
#include "screens/anim/UIFadeRewardCurrency.h"
#include "screens/anim/UITiler.h"
#include "screens/anim/UIToggle.h"
#include "screens/header/UIBossHealth.h"
#include "screens/header/UICurrencyCounters.h"
#include "screens/header/UICurrencyHeader.h"
#include "screens/header/UINewWorld.h"
#include "screens/widgets/ActivateBy.h"
#include "screens/widgets/ButtonScale.h"
#include "screens/widgets/ButtonShake.h"
#include "screens/widgets/ButtonTimer.h"
#include "screens/widgets/DataLoader.h"
#include "screens/widgets/GradientColors.h"
#include "screens/widgets/PageDots.h"
#include "screens/widgets/Popover.h"
#include "screens/widgets/PopoverBubble.h"
#include "screens/widgets/ResizeToCanvas.h"
#include "screens/widgets/TextFit.h"
#include "screens/widgets/UIFillMask.h"
#include "screens/widgets/UIPagedScroll.h"
#include "screens/widgets/UISlicedProgress.h"
#include "screens/widgets/UIStyle.h"
#include "screens/widgets/UIStyled.h"

// Types are given by bare name, so a new component needs both its header above and an entry in one
// of these lists. The grouping is for the reader.
void RegisterWidgetComponents() {
    // Tween components.
    ENGINE_REGISTER(UIFadeAnim, UIMoveAnim, UIMoveBlik, UIScaleAnim, UIScaleVectorAnim, UIUpDownAnim, UIAnimator,
                    UIAnimationEvent, ScaleUpAnimator, Spinner, FloatingWorldText, YoYoButton, RepeatingMoveAnimation,
                    PressMeAnimation, UIToggle, UITiler, UIConfetti, UIFadeRewardCurrency);
    // Button effects, bars and layout.
    ENGINE_REGISTER(ButtonScale, ButtonHoldEffect, ButtonShake, ButtonTimer, UISlicedProgress, UIFillMask,
                    UILoaderSpinner, TextWithIcon, MaxTextSize, ResizeToCanvas, GradientColors, EnableInLocalization,
                    ActivateByPlatform, UIStyled);
    // Paged scroll and popovers.
    ENGINE_REGISTER(UIPagedScroll, PopoverBubble, Popover, PageDots);
    // The header views.
    ENGINE_REGISTER(UICurrencyHeader, UIMoney, UIGems, UIKeys, UIHammers, UIPuzzles, UIBossHealth, UINewWorld);

    // Each line pairs a type registered above with one of its methods, so a method renamed in its
    // class has to be renamed here too.
    ENGINE_METHODS(UIAnimationEvent, OnAnimationEvent);
    ENGINE_METHODS(ScaleUpAnimator, Play);
    ENGINE_METHODS(ButtonShake, Shake);
    ENGINE_METHODS(PopoverBubble, RepositionForce);
    ENGINE_METHODS(Popover, HideBubble);
    ENGINE_METHODS(UIToggle, Toggle);
    ENGINE_METHODS(UIPagedScroll, AddRequiredElements);
}

// A listed class that gains static state needs a ResetStatics call here, or that state outlives
// the reset.
void ResetWidgetStatics() {
    UILoaderSpinner::ResetStatics();
    Popover::ResetStatics();
    UINewWorld::ResetStatics();
    // UIStyle keeps its instance in a static unique_ptr and Get returns a reference, so don't hold
    // that reference, or a role pointer taken from it, across this call.
    UIStyle::ResetStatics();
}

#include "screens/widgets/WidgetComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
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

void RegisterWidgetComponents() {
    using engine::ComponentRegistry;
    using engine::EventMethods;
    // Tween components.
    ComponentRegistry::Register<UIFadeAnim>("UIFadeAnim");
    ComponentRegistry::Register<UIMoveAnim>("UIMoveAnim");
    ComponentRegistry::Register<UIMoveBlik>("UIMoveBlik");
    ComponentRegistry::Register<UIScaleAnim>("UIScaleAnim");
    ComponentRegistry::Register<UIScaleVectorAnim>("UIScaleVectorAnim");
    ComponentRegistry::Register<UIUpDownAnim>("UIUpDownAnim");
    ComponentRegistry::Register<UIAnimator>("UIAnimator");
    ComponentRegistry::Register<UIAnimationEvent>("UIAnimationEvent");
    ComponentRegistry::Register<ScaleUpAnimator>("ScaleUpAnimator");
    ComponentRegistry::Register<Spinner>("Spinner");
    ComponentRegistry::Register<FloatingWorldText>("FloatingWorldText");
    ComponentRegistry::Register<YoYoButton>("YoYoButton");
    ComponentRegistry::Register<RepeatingMoveAnimation>("RepeatingMoveAnimation");
    ComponentRegistry::Register<PressMeAnimation>("PressMeAnimation");
    ComponentRegistry::Register<UIToggle>("UIToggle");
    ComponentRegistry::Register<UITiler>("UITiler");
    ComponentRegistry::Register<UIConfetti>("UIConfetti");
    ComponentRegistry::Register<UIFadeRewardCurrency>("UIFadeRewardCurrency");
    // Button effects, bars and layout.
    ComponentRegistry::Register<ButtonScale>("ButtonScale");
    ComponentRegistry::Register<ButtonHoldEffect>("ButtonHoldEffect");
    ComponentRegistry::Register<ButtonShake>("ButtonShake");
    ComponentRegistry::Register<ButtonTimer>("ButtonTimer");
    ComponentRegistry::Register<UISlicedProgress>("UISlicedProgress");
    ComponentRegistry::Register<UIFillMask>("UIFillMask");
    ComponentRegistry::Register<UILoaderSpinner>("UILoaderSpinner");
    ComponentRegistry::Register<TextWithIcon>("TextWithIcon");
    ComponentRegistry::Register<MaxTextSize>("MaxTextSize");
    ComponentRegistry::Register<ResizeToCanvas>("ResizeToCanvas");
    ComponentRegistry::Register<GradientColors>("GradientColors");
    ComponentRegistry::Register<EnableInLocalization>("EnableInLocalization");
    ComponentRegistry::Register<ActivateByPlatform>("ActivateByPlatform");
    ComponentRegistry::Register<UIStyled>("UIStyled");
    // Paged scroll and popovers.
    ComponentRegistry::Register<UIPagedScroll>("UIPagedScroll");
    ComponentRegistry::Register<PopoverBubble>("PopoverBubble");
    ComponentRegistry::Register<Popover>("Popover");
    ComponentRegistry::Register<PageDots>("PageDots");
    // The header views.
    ComponentRegistry::Register<UICurrencyHeader>("UICurrencyHeader");
    ComponentRegistry::Register<UIMoney>("UIMoney");
    ComponentRegistry::Register<UIGems>("UIGems");
    ComponentRegistry::Register<UIKeys>("UIKeys");
    ComponentRegistry::Register<UIHammers>("UIHammers");
    ComponentRegistry::Register<UIPuzzles>("UIPuzzles");
    ComponentRegistry::Register<UIBossHealth>("UIBossHealth");
    ComponentRegistry::Register<UINewWorld>("UINewWorld");

    EventMethods::Register<UIAnimationEvent>("UIAnimationEvent", "OnAnimationEvent", &UIAnimationEvent::OnAnimationEvent);
    EventMethods::Register<ScaleUpAnimator>("ScaleUpAnimator", "Play", &ScaleUpAnimator::Play);
    EventMethods::Register<ButtonShake>("ButtonShake", "Shake", &ButtonShake::Shake);
    EventMethods::Register<PopoverBubble>("PopoverBubble", "RepositionForce", &PopoverBubble::RepositionForce);
    EventMethods::Register<Popover>("Popover", "HideBubble", &Popover::HideBubble);
    EventMethods::Register<UIToggle, bool>("UIToggle", "Toggle", &UIToggle::Toggle);
    EventMethods::Register<UIPagedScroll>("UIPagedScroll", "AddRequiredElements", &UIPagedScroll::AddRequiredElements);
}

void ResetWidgetStatics() {
    UILoaderSpinner::ResetStatics();
    Popover::ResetStatics();
    UINewWorld::ResetStatics();
    UIStyle::ResetStatics();
}

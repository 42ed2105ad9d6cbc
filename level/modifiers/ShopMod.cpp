/*
 * Stops the hero at a shop, opens it and sends him on when it closes. Evaluate runs the stop and
 * open events; opening starts the animation and sound, then ShowShop brings up the panel after a
 * delay. The panel's onClose leads to OnShopClosed, which releases the hero and the camera.
 */
#include "level/modifiers/ShopMod.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Tweens.h"
#include "engine/ui/Selectable.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/SoundEffect.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "level/camera/CameraController.h"
#include "level/path/Runner.h"
#include "screens/UIController.h"
#include "screens/UIHeader.h"

namespace {

// A named effect of the sound catalogue; nothing without a catalogue or with the entry empty.
void Trigger(const engine::Ref<engine::Animator>& animator, std::string_view name) {
    // An animator that is unset or gone is skipped.
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

}  // namespace

void ShopMod::StopAtEvent::Act(PathModifier*, Runner* hero) {
    if (done) return;
    if (hero) {
        hero->SetTrigger("Stop");
        hero->Stop();
    }
    done = true;
}

void ShopMod::OpenAtEvent::Act(PathModifier* mod, Runner*) {
    auto* shop = dynamic_cast<ShopMod*>(mod);
    // An owner of another type leaves done clear, so the event is not spent on it.
    if (!shop || done) return;
    Trigger(shop->shopAnimator, "Open");
    PlayCatalogueSound(type == ShopType::Bonus  ? &Sounds::balloonShopOpen
                       : type == ShopType::Case ? &Sounds::caseShopOpen
                                                : &Sounds::gunShopOpen);
    done = true;
    // Weapon and case shops restart the cooldown and move the index on, say from 3 to 4; the other
    // types leave both values alone.
    if (type == ShopType::Weapon || type == ShopType::Case) {
        Var::SetInt(Var::shop_cooldown, VorlixKit::gameConfig().shop_cooldown);
        Var::SetInt(Var::shop_index, Var::GetInt(Var::shop_index) + 1);
    }
    OnNextLevel.Invoke();
    shop->showDelay_ = engine::Tweens::DelayedCall(0.5f, [shop] { shop->ShowShop(); }, true).SetTarget(shop);
}

void ShopMod::OnStart(Runner* hero) {
    PathModifier::OnStart(hero);
    // Without an object of this tag the screens are left untouched.
    if (!engine::GameObject::FindWithTag("GameController")) return;
    // The pause button is the game layer's HUD's (out of this layer's reach); it stays shown.
    UIController* ui = UIController::Instance();
    UIHeader* money = ui ? ui->GetHeader(Headers::Money) : nullptr;
    if (!money) return;
    if (auto* button = money->GetGameObject().GetComponentInChildren<engine::Button>(true)) button->SetInteractable(true);
}

void ShopMod::Evaluate(float t) {
    Runner* hero = GetRunner();
    // When one evaluation reaches both points, the hero is stopped before the shop opens.
    if (stop.Check(t)) stop.Act(this, hero);
    if (openAt.Check(t)) openAt.Act(this, hero);
}

UI ShopMod::PanelFor(ShopType type) {
    // Without a default case, compilers can warn about a type added later. Weapon, Invalid and
    // values outside the enumeration end at the general shop panel.
    switch (type) {
        case ShopType::Case: return UI::ChestRoom;
        case ShopType::Secret: return UI::SecretShop;
        case ShopType::Skins: return UI::Slots;
        case ShopType::Bonus: return UI::BonusShop;
        case ShopType::Weapon:
        case ShopType::Invalid: break;
    }
    return UI::Shop;
}

void ShopMod::ShowShop() {
    UIController* ui = UIController::Instance();
    if (!ui) return;  // a scene without screens: whoever runs it closes the shop
    UIPanel* panel = ui->ShowAndReturn(PanelFor(openAt.type));
    if (!panel) {
        // ShowAndReturn has logged the missing screen; the shop closes at once so the level still ends.
        OnShopClosed();
        return;
    }
    // The panel may outlive the shop, so the callback holds a Ref and does nothing once the shop
    // is destroyed.
    panel->onClose = [self = engine::Ref<ShopMod>(this)] {
        if (ShopMod* shop = self.Get()) shop->OnShopClosed();
    };
}

void ShopMod::OnShopClosed() {
    Runner* hero = GetRunner();
    // The hero may be gone by now; the closing animation, camera change and sound still run.
    if (hero) hero->FinishReached(false);
    Trigger(shopAnimator, "Close");
    if (hero) hero->SetJustMove();
    if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera"))
        if (engine::Transform* rig = camera->GetTransform().Parent())
            if (auto* controller = rig->GetComponent<CameraController>()) controller->SetPlayer(nullptr, false);
    // Case shops have their own closing sound; the other types share the gun shop's, including
    // Bonus, which opens with its own.
    PlayCatalogueSound(openAt.type == ShopType::Case ? &Sounds::caseShopClose : &Sounds::gunShopClose);
}

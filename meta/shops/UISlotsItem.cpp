/*
 * Fills one card of the slot reel with a gun skin or a currency amount and animates it. SetupItem
 * picks the face from the reward's type and keeps the reward in currentReward, which SpinGun later
 * reads to decide whether the glow appears. SetFinalReward goes through the same path but locks
 * itself after its first call. SpinGun starts an endless turn that UnSpin ends, and both kill
 * running tweens before starting new ones.
 */
#include "meta/shops/UISlotsItem.h"

#include "combat/core/Weapons.h"
#include "combat/guns/GunVisual.h"
#include "engine/render/Renderer.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "foundation/GameResources.h"

namespace {

void Toggle(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

// Active state and alpha are set together, so a face left at alpha 0 becomes visible again when it
// is switched on.
void ShowFace(const engine::Ref<engine::CanvasGroup>& face, bool on) {
    if (engine::CanvasGroup* g = face.Get()) {
        g->GetGameObject().SetActive(on);
        g->alpha = on ? 1.0f : 0.0f;
    }
}

}  // namespace

std::string UnlockSkinData::ToString() const { return Weapons::TypeName(type) + ", " + std::to_string(skinid); }

// Both halves are written whatever the type: 50 HAMMERS gives "CURRENCY, ", the skin text, then ",
// HAMMERS, 50".
std::string UISlotsItem::RewardData::ToString() const {
    return std::string(type == SlotsRewardType::SKIN ? "SKIN" : "CURRENCY") + ", " + skinData.ToString() + ", " +
           (currencyType == SlotRewardCurrencyType::CASH      ? "CASH"
            : currencyType == SlotRewardCurrencyType::HAMMERS ? "HAMMERS"
                                                              : "DICE") +
           ", " + std::to_string(value);
}

// A null reward only turns the glow off; the face and currentReward stay as they were.
void UISlotsItem::SetupItem(std::shared_ptr<RewardData> reward) {
    Toggle(glow, false);
    if (!reward) return;
    if (reward->type == SlotsRewardType::SKIN) SetupWeapon(reward->skinData);
    else SetupCurrency(reward->currencyType, reward->value);
    currentReward = std::move(reward);
}

void UISlotsItem::SetupWeapon(const UnlockSkinData& skin) {
    // Gun type 0 counts as no skin and leaves the card's present face untouched.
    if (int(skin.type) == 0) return;
    Toggle(glow, false);
    ShowFace(cashView, false);
    ShowFace(gunView, true);
    skinData = skin;
    data = nullptr;
    if (const GameResources* catalogue = GameResources::Instance())
        if (auto it = catalogue->weaponsMap.find(skin.type); it != catalogue->weaponsMap.end()) data = it->second;
    engine::Transform* holder = previewParent.Get();
    if (!holder) return;
    // Old models are hidden before being destroyed, and the countdown keeps the remaining indices
    // valid if a child leaves the holder.
    for (int i = holder->ChildCount() - 1; i >= 0; --i)
        if (engine::Transform* child = holder->GetChild(i)) {
            child->GetGameObject().SetActive(false);
            engine::Destroy(&child->GetGameObject());
        }
    // With no catalogue entry for the gun, the holder stays empty.
    if (!data) return;
    engine::GameObject* model = GunVisual::AddToUI(*data, *holder, skin.skinid, 0.2f, 0.1f, 750);
    if (!model) return;
    for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>(true))
        r->GetMaterial().shader = stencilShader;
}

void UISlotsItem::SetupCurrency(SlotRewardCurrencyType type, int value) {
    ShowFace(cashView, true);
    ShowFace(gunView, false);
    Toggle(iconCash, type == SlotRewardCurrencyType::CASH);
    Toggle(iconHammer, type == SlotRewardCurrencyType::HAMMERS);
    Toggle(iconDice, type == SlotRewardCurrencyType::DICE);
    if (engine::Text* label = cashValueLabel.Get()) label->SetText("+" + std::to_string(value));
}

// The flag is set even for a null reward, so any later call is ignored.
void UISlotsItem::SetFinalReward(std::shared_ptr<RewardData> reward) {
    if (finalReward) return;
    SetupItem(std::move(reward));
    finalReward = true;
}

void UISlotsItem::SpinGun() {
    if (engine::Transform* holder = previewParent.Get()) {
        engine::Tweens::Kill(holder);
        // A relative 360 degrees in 2 seconds is 180 degrees per second, and each restart is
        // seamless because a full turn ends where it began. Unscaled time keeps it turning while
        // the game is paused.
        engine::TransformTweens::RotateLocal(*holder, engine::Vector3(0, 360, 0), 2, engine::RotateMode::Euler)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetUnscaled();
    }
    if (currentReward && currentReward->type == SlotsRewardType::CURRENCY)
        if (engine::GameObject* g = glow.Get()) {
            g->SetActive(true);
            engine::Tweens::Kill(&g->GetTransform());
            g->GetTransform().SetLocalScale(engine::Vector3(0));
            engine::TransformTweens::Scale(g->GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutQuint).SetUnscaled();
        }
}

void UISlotsItem::UnSpin() {
    if (engine::Transform* holder = previewParent.Get()) {
        engine::Tweens::Kill(holder);
        // Not relative, unlike the loop: the gun settles at 180 degrees from whatever angle it had
        // reached.
        engine::TransformTweens::RotateLocal(*holder, engine::Vector3(0, 180, 0), 0.35f).SetUnscaled();
    }
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(&t);
    engine::TransformTweens::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutQuint).SetUnscaled();
    if (engine::GameObject* g = glow.Get()) {
        engine::Tweens::Kill(&g->GetTransform());
        g->GetTransform().SetLocalScale(engine::Vector3(0));
        // The callback runs 0.3 seconds later, so it fetches the glow again through the Ref and
        // checks it.
        engine::Ref<engine::GameObject> ref(g);
        engine::TransformTweens::Scale(g->GetTransform(), 0.0f, 0.3f)
            .SetEase(engine::Ease::OutQuint)
            .SetUnscaled()
            .OnComplete([ref] {
                if (engine::GameObject* o = ref.Get()) o->SetActive(false);
            });
    }
}

/*
 * Opens a prize container, shows a copy of the prize in its slot and pays it into the player's
 * stored balances or unlocks. A tap goes through OnOpen to the handler given to Set; a reward
 * operation then calls Place, which opens the container and builds the copy, before it pays and
 * records what it paid. Payment does not depend on the copy, so an unset template or slot costs
 * only the picture. `_opened`, `_higher` and `_wait` are the shared state: opened, raised once,
 * and a rise still pending.
 */
#include "meta/shops/UISuitcase.h"

#include <algorithm>
#include <string>

#include "combat/guns/GunVisual.h"
#include "combat/tokens/FlyingTokens.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "level/hero/Player.h"

namespace {

// Null when no object carries the tag or the tagged one has no Player; the reward operations then
// store the new gun or outfit without refreshing a hero.
Player* TaggedPlayer() {
    engine::GameObject* hero = engine::GameObject::FindWithTag("Player");
    return hero ? hero->GetComponent<Player>() : nullptr;
}

// Depth-first search by exact name: each child is tested before its own descendants, and the first
// match wins. The root itself is not tested.
engine::GameObject* FindDeep(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::Transform* c = root.GetChild(i);
        if (!c) continue;
        if (c->GetGameObject().Name() == name) return &c->GetGameObject();
        if (engine::GameObject* found = FindDeep(*c, name)) return found;
    }
    return nullptr;
}

}  // namespace

void UISuitcase::OnEnable() {
    if (!_animator) _animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

// Replaces the earlier handler, so a container has one at a time, and returns the container for
// chaining.
UISuitcase* UISuitcase::Set(std::function<void(UISuitcase&)> action) {
    onClick = std::move(action);
    return this;
}

void UISuitcase::OnOpen() {
    // A tap during a pending rise is dropped, not queued. `_opened` is not tested here, so the
    // handler is also called for an opened container and can ask IsOpen().
    if (_wait) return;
    if (onClick) onClick(*this);
}

void UISuitcase::Rewarded() {
    _opened = true;
    if (engine::GameObject* b = btn.Get()) b->SetActive(false);
}

void UISuitcase::PlayOpen() {
    // Rewarded comes first so that the callback queued by GoHigher finds `_opened` set and leaves
    // the advert button hidden. GoHigher does nothing if the container has already risen.
    Rewarded();
    GoHigher(0);
    AnimationOpen();
}

// The animator gets whatever name is passed, while the tint changes for "R", "G" and "B" alone;
// another name keeps the present colour.
void UISuitcase::SetTrigger(std::string_view name) {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger(name);
    if (engine::Image* t = tint.Get()) {
        if (name == "R") t->color = engine::Color{0.93f, 0.27f, 0.3f, 1};
        else if (name == "G") t->color = engine::Color{0.3f, 0.82f, 0.4f, 1};
        else if (name == "B") t->color = engine::Color{0.3f, 0.55f, 0.98f, 1};
    }
}

// Works once per container, since `_higher` is never reset here. Taps are dropped from this call
// until the callback runs. With a delay of 0.5, a container opened at 0.2 still rises at 0.5, but
// its advert button stays hidden.
void UISuitcase::GoHigher(float delay) {
    if (_higher) return;
    _wait = true;
    _higher = true;
    // The callback holds a Ref because the container can be destroyed before the delay is over.
    engine::Tweens::DelayedCall(delay, [self = engine::Ref<UISuitcase>(this)] {
        UISuitcase* s = self.Get();
        if (!s) return;
        s->AnimationHigher();
        if (!s->_opened)
            if (engine::GameObject* b = s->btn.Get()) b->SetActive(true);
        s->_wait = false;
    }, true).SetTarget(this);
}

// Exactly one look plays: the animator's if there is one, else the burst for `pops`, else the lid.
void UISuitcase::AnimationOpen() {
    if (engine::Animator* a = _animator.Get()) {
        a->SetTrigger("Open");
        return;
    }
    if (pops) {
        if (engine::Transform* b = body.Get())
            engine::TransformTweens::Scale(*b, 0.0f, 0.25f).SetEase(engine::Ease::InBack).SetUnscaled();
        return;
    }
    if (engine::Transform* l = lid.Get()) {
        // The flight is relative to where the lid stands now, so a second call would carry it
        // another 60 across and 150 up.
        const engine::Vector3 p = l->LocalPosition();
        engine::TransformTweens::MoveLocal(*l, p + engine::Vector3(60, 150, 0), 0.3f).SetEase(engine::Ease::OutQuad)
            .SetUnscaled();
        engine::TransformTweens::RotateLocal(*l, engine::Vector3(0, 0, -35), 0.3f).SetUnscaled();
    }
}

void UISuitcase::AnimationHigher() {
    if (engine::Animator* a = _animator.Get()) {
        a->SetTrigger("Higher");
        return;
    }
    if (engine::Transform* b = body.Get()) {
        const engine::Vector3 p = b->LocalPosition();
        engine::TransformTweens::MoveLocal(*b, p + engine::Vector3(0, 60, 0), 0.3f).SetEase(engine::Ease::OutBack)
            .SetUnscaled();
    }
}

// Opens the container before looking at the template, so it opens even when null is returned. A
// negative amount means a prize without a number, as for guns and outfits; 50 writes "+50" into
// the copy's text, and 0 writes "+0".
engine::GameObject* UISuitcase::Place(const engine::Ref<engine::GameObject>& original, int amount) {
    PlayOpen();
    engine::GameObject* o = original.Get();
    engine::Transform* slot = rewardSlot.Get();
    if (!o || !slot) return nullptr;
    engine::GameObject* made = engine::Instantiate(o, slot);
    if (!made) return nullptr;
    // The templates are kept inactive, so the copy has to be switched on.
    made->SetActive(true);
    if (amount >= 0)
        if (auto* t = made->GetComponentInChildren<engine::Text>(true)) t->SetText("+" + std::to_string(amount));
    engine::Transform& t = made->GetTransform();
    // Starts at nothing and grows after 0.15 s, when the opening motion is already under way.
    t.SetLocalScale(engine::Vector3(0));
    engine::TransformTweens::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(0.15f).SetUnscaled();
    return made;
}

namespace {
// Null when the slot is unset or has no RectTransform; the callers then skip the flying tokens,
// with the amount already paid.
engine::RectTransform* Rect(const engine::Ref<engine::Transform>& t) {
    engine::Transform* s = t.Get();
    return s ? s->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void UISuitcase::GiveMoneyReward(int amount) {
    Place(moneyReward, amount);
    Var::AddMoney(amount);
    paidAmount = amount;
    paidKind = "money";
    // The third argument is a tenth of the amount, held between 30 and 70: 250 gives 25, raised to
    // 30; 500 gives 50; 1000 gives 100, cut to 70.
    if (engine::RectTransform* r = Rect(rewardSlot))
        FlyingCash::Spawn(amount, *r, std::clamp(amount / 10, 30, 70), -1, 1, false, 1.2f);
}

void UISuitcase::GiveGemsReward(int amount) {
    Place(gemsReward, amount);
    Var::AddGems(amount);
    paidAmount = amount;
    paidKind = "gems";
    if (engine::RectTransform* r = Rect(rewardSlot)) FlyingGem::Spawn(amount, *r, 100, 10, 1, false, 1.35f);
}

void UISuitcase::GiveHammerReward(int amount) {
    Place(hammersReward, amount);
    Var::AddHammers(amount);
    paidAmount = amount;
    paidKind = "hammers";
    if (engine::RectTransform* r = Rect(rewardSlot)) FlyingHammer::Spawn(amount, *r, 100, -1, 1, false, 1);
}

void UISuitcase::GiveKeyReward(int amount) {
    Place(keysReward, amount);
    Var::AddKeys(amount);
    paidAmount = amount;
    paidKind = "keys";
    if (engine::RectTransform* r = Rect(rewardSlot)) FlyingKey::Spawn(amount, *r, 100, 10, 1, false, 1);
}

// Dice are paid and shown in the slot like the other currencies, but no tokens fly.
void UISuitcase::GiveDiceReward(int amount) {
    Place(diceReward, amount);
    Var::AddDice(amount);
    paidAmount = amount;
    paidKind = "dice";
}

// Unlocks the gun and also equips it. `paidAmount` carries the gun's enum value here, not a
// quantity.
void UISuitcase::GiveGunReward(WeaponType gun) {
    engine::GameObject* made = Place(gunReward, -1);
    paidAmount = int(gun);
    paidKind = "gun";
    GameResources* catalogue = GameResources::Instance();
    // Each link may be absent: the copy, the catalogue, the gun's record, the "Preview" node or
    // the model. A gap leaves the prize without a model and changes nothing in the unlock and
    // selection below.
    if (made && catalogue)
        if (auto it = catalogue->weaponsMap.find(gun); it != catalogue->weaponsMap.end() && it->second)
            if (engine::GameObject* preview = FindDeep(made->GetTransform(), "Preview"))
                if (engine::GameObject* model =
                        GunVisual::AddToUI(*it->second, preview->GetTransform(), 0, 0.175f, 0.125f, 500)) {
                    engine::Vector3 p = model->GetTransform().LocalPosition();
                    p.z = -0.1f;
                    model->GetTransform().SetLocalPosition(p);
                }
    if (catalogue) catalogue->unlocks.UnlockGun(gun, true);
    // Read before the new selection is stored, otherwise the log would name the new gun as both
    // the old and the new one.
    const WeaponType previous = WeaponType(Var::GetInt(Var::selected_weapon));
    Var::SetInt(Var::selected_weapon, int(gun));
    AnalyticsLogger::LogWeaponSwitched(previous, gun);
    if (Player* player = TaggedPlayer()) {
        // UpdateWeapon is given no gun, so the selection has to be stored before this call.
        player->UpdateWeapon();
        player->SetTrigger("ReloadStand");
    }
}

// Follows the gun's pattern: unlock, then wear at once. `paidAmount` holds the outfit's enum
// value, and the preview is a flat sprite with its tint instead of a model.
void UISuitcase::GiveOutfitReward(Unlocks::Outfit outfit) {
    engine::GameObject* made = Place(outfitReward, -1);
    paidAmount = int(outfit);
    paidKind = "outfit";
    GameResources* catalogue = GameResources::Instance();
    if (made && catalogue)
        if (auto it = catalogue->outfitMap.find(outfit); it != catalogue->outfitMap.end() && it->second)
            if (engine::GameObject* preview = FindDeep(made->GetTransform(), "Preview"))
                if (auto* image = preview->GetComponent<engine::Image>()) {
                    image->sprite = it->second->ListSprite();
                    image->color = it->second->ListTint();
                }
    if (catalogue) catalogue->unlocks.UnlockOutfit(outfit, true);
    // The old variant is taken before it is overwritten, for the log; LoadVariation comes last
    // because it is passed no outfit.
    const int previous = Var::GetCharacterVariant();
    Var::SetCharacterVariant(outfit);
    AnalyticsLogger::LogOutfitChanged(previous, int(outfit));
    if (Player* player = TaggedPlayer()) player->LoadVariation();
}

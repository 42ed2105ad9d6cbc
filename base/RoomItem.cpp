/*
 * Carries one item from hidden to built. Setup links it to its record and its place in the room;
 * DoBuildProgress adds hammers until the price is met, then FinishBuilding marks it built, informs
 * the room and schedules AnimateShow. Setup must come first, since progress, price and index all
 * depend on it.
 */
#include "base/RoomItem.h"

#include <algorithm>

#include "base/Room.h"
#include "base/RoomAnimatorEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "foundation/AudioManager.h"
#include "foundation/GameResources.h"
#include "foundation/SoundEffect.h"
#include "foundation/Sounds.h"
#include "screens/anim/ScaleUpAnimator.h"

void RoomItem::Setup(Base::ItemData& record, Room& owner) {
    data = &record;
    room = &owner;
    // Stays -1 if the owner's list does not hold this item.
    itemIndex = -1;
    for (std::size_t i = 0; i < owner.items.size(); ++i)
        if (owner.items[i] == this) itemIndex = int(i);
    CalculateCurrencyRewardIndex();
    GetGameObject().SetActive(record.built);
}

// For the order gun, A, outfit, B the result is A 0 and B 1; the gun also gets 0 and the outfit 1.
void RoomItem::CalculateCurrencyRewardIndex() {
    currencyRewardIndex = 0;
    if (!room) return;
    for (const engine::Ref<RoomItem>& item : room->items) {
        if (item == this) break;
        if (item && item->rewardType != Base::RewardType::Gun && item->rewardType != Base::RewardType::Outfit)
            ++currencyRewardIndex;
    }
}

bool RoomItem::DoBuildProgress(int progress) {
    if (!data || data->built) return false;
    data->progress += progress;
    Base* base = Base::Instance();
    base->ItemProgress(*this);
    if (const GameResources* catalogue = GameResources::Instance(); catalogue && catalogue->sounds)
        if (catalogue->sounds->baseBuildItemButton) catalogue->sounds->baseBuildItemButton->Play();
    // At a price of 10, progress 8 and a step of 3 give 11, which finishes the item; the surplus
    // stays in the record. Both outcomes save.
    if (data->progress < GetTotalProgressRequired()) {
        base->Save();
        return false;
    }
    FinishBuilding();
    base->Save();
    return true;
}

void RoomItem::FinishBuilding() {
    if (!data || data->built) return;
    // Set before the room is told, because the room counts built flags for its level. It also
    // makes a repeated call return at once.
    data->built = true;
    if (Room* owner = room.Get()) owner->OnItemBuilt(*this);
    showCall_.Kill();
    showCall_ = engine::Tweens::DelayedCall(UNLOCK_ANIMATION_DELAY, [this] { AnimateShow(); }, true).SetTarget(this);
}

int RoomItem::GetTotalProgressRequired() const {
    const Room* owner = room.Get();
    return owner ? Base::Instance()->GetRequiredItemBuildProgress(itemIndex, owner->type) : 0;
}

// Looks at direct requirements alone. An empty entry counts as met, while a required item without
// a record blocks building.
bool RoomItem::IsAvailableForBuilding() const {
    return std::all_of(requiredItems.begin(), requiredItems.end(), [](const engine::Ref<RoomItem>& r) {
        return !r || (r->data && r->data->built);
    });
}

// For a gun or outfit the last value is its id and the currency is unused filler; for gems it is
// the amount, so a price of 25 pays 25.
Base::ItemReward RoomItem::GetReward() const {
    if (rewardType == Base::RewardType::Gun) return {Base::RewardType::Gun, Base::CurrencyType::Cash, int(gunReward)};
    if (rewardType == Base::RewardType::Outfit)
        return {Base::RewardType::Outfit, Base::CurrencyType::Cash, int(outfitReward)};
    return {Base::RewardType::Currency, Base::CurrencyType::Gems, GetTotalProgressRequired()};
}

engine::Vector3 RoomItem::GetUIPosition() const {
    const engine::Vector3 p = GetTransform().Position();
    return {p.x - uiOffset.x, p.y + uiOffset.y, p.z - uiOffset.z};
}

// If C needs B and B needs A, the depths are A 0, B 1, C 2. An item listing itself is skipped, but
// the list must hold no longer cycle, or the recursion would not end.
int RoomItem::GetHierarchyDepth() {
    depth = 0;
    for (const engine::Ref<RoomItem>& r : requiredItems)
        if (RoomItem* required = r.Get(); required && required != this)
            depth = std::max(depth, 1 + required->GetHierarchyDepth());
    return depth;
}

void RoomItem::AnimateShow() {
    engine::GameObject& object = GetGameObject();
    object.SetActive(true);
    if (playScaleAnimation) {
        engine::Transform& t = GetTransform();
        // Completes an unfinished growth first, so that the scale read next is the item's full
        // size and not one from halfway.
        scaleTween_.Kill(true);
        const engine::Vector3 scale = t.LocalScale();
        t.SetLocalScale({0, 0, 0});
        scaleTween_ = engine::TransformTweens::Scale(t, scale, 0.5f).SetEase(engine::Ease::OutBack);
    }
    if (engine::Animator* animator = GetComponentInChildren<engine::Animator>(true)) {
        animator->SetBool("FirstUnlock", true);
        animator->SetTrigger("Unlock");
    }
    if (ScaleUpAnimator* scaleUp = GetComponentInChildren<ScaleUpAnimator>(true)) scaleUp->Play();
}

void RoomItem::Play(SoundEffect& effect) const {
    if (IsRoomInView(room.Get())) effect.Play();
}

void RoomItem::PlayMusic(SoundEffect& effect) const {
    const Veltro::AudioManager* audio = Veltro::AudioManager::Instance();
    if (audio && audio->IsMusicMuted()) return;
    Play(effect);
}

// The delayed call captures this item, so it must not outlive it.
void RoomItem::OnDestroy() {
    showCall_.Kill();
    scaleTween_.Kill();
}

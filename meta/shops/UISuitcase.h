#pragma once
// A closed container of the suitcase rooms (the case shop, the secret shop and the bonus shop's
// balloons): tapped, it asks its room; the room decides the prize and calls one reward operation,
// which opens it, shows the prize in `rewardSlot` and pays it. After the room's first opening
// every container rises once and the closed ones show their advert button.
#include <functional>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "foundation/records/Unlocks.h"
#include "foundation/records/WeaponTypes.h"

class UISuitcase : public engine::Component {
public:
    engine::Ref<engine::GameObject> btn;  // the advert button under the container
    engine::Ref<engine::Transform> rewardSlot;
    // Reward templates (inactive children), in the order money, gun, outfit, gems, hammers, keys, dice.
    engine::Ref<engine::GameObject> moneyReward, gunReward, outfitReward, gemsReward, hammersReward, keysReward,
        diceReward;
    engine::Ref<engine::GameObject> adReady, waitForAd;
    // The looks the open and rise play on when the container has no animator: the lid flies off
    // (or, `pops`, the whole body bursts) and the body rises.
    engine::Ref<engine::Transform> body, lid;
    engine::Ref<engine::Image> tint;  // a balloon's colour, set by the triggers "R", "G", "B"
    bool pops = false;
    ENGINE_FIELDS(btn, rewardSlot, moneyReward, gunReward, outfitReward, gemsReward, hammersReward, keysReward,
                  diceReward, adReady, waitForAd, body, lid, tint, pops)

    std::function<void(UISuitcase&)> onClick;
    engine::Ref<engine::Animator> _animator;
    bool _opened = false, _higher = false, _wait = false;

    void OnEnable() override;
    UISuitcase* Set(std::function<void(UISuitcase&)> action);
    void OnOpen();
    void Rewarded();
    void PlayOpen();
    void SetTrigger(std::string_view name);
    void GoHigher(float delay);
    bool IsOpen() const { return _opened; }
    virtual void AnimationOpen();
    virtual void AnimationHigher();

    void GiveMoneyReward(int amount);
    void GiveGemsReward(int amount);
    void GiveHammerReward(int amount);
    void GiveKeyReward(int amount);
    void GiveDiceReward(int amount);
    void GiveGunReward(WeaponType gun);
    void GiveOutfitReward(Unlocks::Outfit outfit);

    // What the last reward operation paid, for the room's result and tests.
    int paidAmount = 0;
    std::string_view paidKind;

private:
    engine::GameObject* Place(const engine::Ref<engine::GameObject>& original, int amount);
};

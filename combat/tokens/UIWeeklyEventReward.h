#pragma once
// A prize card: a lap reward of the weekly event, the grand prize on the home menu's event button,
// and the record of one prize that the reward popup shows (RewardData). The card shows one view
// per kind (an amount of cash, gems or hammers, a gun's 3D model, an outfit's thumbnail), the laps
// it needs, and a claimed overlay. It credits nothing: whoever grants a prize has stored it.
//
// It sits with the reward tokens because every screen that shows prizes (the base, the weekly and
// winter events, the home menu) stands above this folder. Main thread only.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/records/Unlocks.h"
#include "foundation/records/WeaponTypes.h"

class UIWeeklyEventReward : public engine::Component {
public:
    enum class RewardType : std::int32_t { CASH = 0, GEMS = 1, WEAPON = 2, OUTFIT = 3, HAMMER = 4 };

    struct RewardData {
        static constexpr bool kValueRecord = true;
        std::int32_t value = 0;  // amount for CASH, GEMS and HAMMER; 0 for a gun or an outfit
        RewardType reward = RewardType::CASH;
        WeaponType weapon = WeaponType::Akm;            // the gun of a WEAPON prize
        Unlocks::Outfit outfit = Unlocks::Outfit::Default;  // the outfit of an OUTFIT prize
        std::int32_t requirement = 0;  // laps needed; 0 outside the weekly event
        ENGINE_FIELDS(value, reward, weapon, outfit, requirement)

        RewardData() = default;
        RewardData(RewardType kind, int amount, int laps) : value(amount), reward(kind), requirement(laps) {}
        RewardData(RewardType kind, WeaponType gun, int laps) : reward(kind), weapon(gun), requirement(laps) {}
        RewardData(RewardType kind, Unlocks::Outfit look, int laps) : reward(kind), outfit(look), requirement(laps) {}
        // The outfit takes no part.
        friend bool operator==(const RewardData& a, const RewardData& b) {
            return a.value == b.value && a.reward == b.reward && a.weapon == b.weapon && a.requirement == b.requirement;
        }
    };

    // The box and scale of the card's gun model.
    static constexpr float kMaxSizeX = 0.175f, kMaxSizeY = 0.125f, kMaxScale = 500;

    bool claimed = false;
    bool toBeClaimed = false;  // credited during a running move, its popup still due
    RewardData data;
    engine::Ref<engine::CanvasGroup> claimedOverlay;
    engine::Ref<engine::CanvasGroup> cashGroup, gemsGroup, hammerGroup, weaponsGroup, outfitGroup;
    engine::Ref<engine::Text> rewardRequirement, gemsRewardLabel, cashRewardLabel, hammerRewardLabel;
    engine::Ref<engine::Transform> previewParent;
    engine::Ref<engine::Image> outfitIcon;
    ENGINE_FIELDS(claimed, toBeClaimed, data, claimedOverlay, cashGroup, gemsGroup, hammerGroup, weaponsGroup,
                  outfitGroup, rewardRequirement, gemsRewardLabel, cashRewardLabel, hammerRewardLabel, previewParent,
                  outfitIcon)

    // Shows `prize` alone (the other kinds' views hidden), claimed or not at once.
    void Init(const RewardData& prize, bool isClaimed);
    // The overlay to the new state, over 0.5 s when animated; nothing when already in it.
    void SetClaimed(bool isClaimed, bool with_animation);
    // The gun's model in previewParent; a gun the catalogue lacks changes nothing.
    void InitWeapon(WeaponType weap);
    // The outfit's thumbnail; an outfit the catalogue lacks changes nothing.
    void InitOutfit(Unlocks::Outfit outfit);
    void SetToBeClaimed() { toBeClaimed = true; }
    void UnsetToBeClaimed() { toBeClaimed = false; }
    bool IsToBeClaimed() const { return toBeClaimed; }
};

// "+{0}" of an amount: the label of a currency prize.
std::string RewardAmountText(int value);

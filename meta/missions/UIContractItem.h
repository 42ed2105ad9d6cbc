#pragma once
// One mission card of the missions screen: its text, its reward, and either its progress bar or
// its claim button (or, once claimed, the checkmark). A card shows progress from what the screen
// last showed to the statistics' current count, capped at the target; a mission that reaches its
// target trades the bar for the claim button. All its animations run on unscaled time and stop
// with its tweens (Tweens::Kill on the card's object). Main thread only.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/Contracts.h"
#include "screens/widgets/UISlicedProgress.h"

class UIContracts;

class UIContractItem : public engine::Component {
public:
    engine::Color amountColor{1.0f, 0.784f, 0.227f, 1};
    engine::Color weaponCategoryColor{0.255f, 0.588f, 1.0f, 1};
    engine::Ref<engine::CanvasGroup> mainCanvasGroup;
    engine::Ref<engine::RectTransform> claimButton;
    engine::Ref<engine::RectTransform> progressContainer;
    engine::Ref<UISlicedProgress> progressBar;
    engine::Ref<engine::Text> progressText, contractText, rewardText;
    engine::Ref<engine::GameObject> checkmark;
    engine::Ref<engine::GameObject> rewardCash, rewardGems, rewardHammers, rewardKeys, rewardDice;
    ENGINE_FIELDS(amountColor, weaponCategoryColor, mainCanvasGroup, claimButton, progressContainer, progressBar,
                  progressText, contractText, rewardText, checkmark, rewardCash, rewardGems, rewardHammers, rewardKeys,
                  rewardDice)

    // Fills the card for mission `index` of `owner`'s missions. A progress change since the last
    // showing animates `animDelay` + 0.35 s after the next tick.
    void Setup(const Contracts::Contract& data, int index, UIContracts* owner, float animDelay);
    // The claim button: pays through the screen, flies the reward's tokens, shows the checkmark.
    void OnClaimButton();
    void SetClaimedState();
    bool IsClaiemd() const;
    int GetContractIndex() const { return _contractIndex; }
    engine::Color GetWeaponCategoryColor() const { return weaponCategoryColor; }
    const Contracts::Contract& Data() const { return _data; }
    // The localised mission text with the target (and the gun category) in their colours.
    std::string GetContractText(const Contracts::Contract& data) const;

    // The localised title of a gun category (the gun collection's page titles).
    static std::string CategoryName(WeaponCategory category);
    // "RRGGBB" of a colour's red, green and blue.
    static std::string HexRGB(const engine::Color& color);

private:
    void ShowProgress(int shown, float fill);
    void PopClaimButton();

    Contracts::Contract _data;
    int _contractIndex = -1;
    engine::Ref<UIContracts> _owner;
};

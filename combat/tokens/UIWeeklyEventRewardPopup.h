#pragma once
// The reward popup: one prize (RewardData) popped in over its owner's screen, a currency amount or
// a gun or hero model that the player turns by dragging; with no drag the model spins slowly, a
// throw keeps turning until its inertia dies, and a gun's tilt eases back to level. The claim
// button flies a currency prize's tokens to the header and closes the popup. It credits nothing:
// whoever granted the prize has stored it.
//
// A component on an object inside each screen that uses it (the base, the weekly and winter
// events); not a panel. Its owner sets autoSetTitle, OnClose and parent, which keep whatever was
// last set: OnClose runs after every claim until it is replaced. Main thread only.
#include <functional>

#include "combat/tokens/UIWeeklyEventReward.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The weekly-event screen: told when a claimed lap reward lets its move finish.
class IRewardPopupParent {
public:
    virtual ~IRewardPopupParent() = default;
    virtual void OnMapMoveEnd() = 0;
};

class UIWeeklyEventRewardPopup : public engine::Component, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    using RewardData = UIWeeklyEventReward::RewardData;
    using RewardType = UIWeeklyEventReward::RewardType;

    static constexpr float kDragTurn = 0.3f;            // degrees per pixel
    static constexpr float kThrow = 150;                // degrees per second of a released drag
    static constexpr float kInertiaStop = 22.5f;        // degrees per second below which a throw ends
    static constexpr float kHeroSpin = 30, kGunSpin = 15;  // idle spin, degrees per second

    engine::Ref<IRewardPopupParent> parent;
    std::function<void()> OnClose;
    bool autoSetTitle = true;
    engine::Ref<engine::Text> titleLabel, cashValue, gemsValue, hammerValue;
    engine::Ref<engine::CanvasGroup> gunGroup, gemGroup, cashGroup, hammerGroup, outfitGroup, background;
    engine::Ref<engine::RectTransform> popup, button, previewParent, rewardSpawnRect;
    engine::Ref<engine::GameObject> playerPreview;
    ENGINE_FIELDS(autoSetTitle, titleLabel, cashValue, gemsValue, hammerValue, gunGroup, gemGroup, cashGroup,
                  hammerGroup, outfitGroup, background, popup, button, previewParent, playerPreview, rewardSpawnRect)

    RewardData rwData;
    bool draging = false;
    engine::Vector3 previewRotation{0}, animatedPreviewRotation{0};
    engine::Vector2 inertia{0};
    engine::Vector3 rotDampRef{0};
    bool inertiaMoving = false;

    // Opens the popup for `data` and plays its sound.
    void ShowForReward(const RewardData& data);
    void OverrideTitleText(std::string_view to);
    // Flies a currency prize's tokens, closes, tells the parent, plays TabSwitch, then OnClose.
    void OnClaimButton();
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // The gun's model in previewParent, fitted to its box; a gun the catalogue lacks changes nothing.
    void InitWeapon(WeaponType weaponType);
    // The hero model dressed in the outfit, on the layer "UI".
    void InitOutfit(Unlocks::Outfit outfit);

    void Awake() override;
    void Update() override;

    // One frame of the preview's turn without a drag: the throw, else the idle spin (tests).
    void Turn(float dt);

private:
    void ApplyRotation();
};

#pragma once
// The outfit reward popup (panel Unlock): when the level-complete screen's outfit bar reaches 100
// it offers the next locked outfit of the remote order for a rewarded advert. The advert watched,
// the outfit is owned and worn and the scene reloads 2.5 s later; the lose-it button (which fades
// in after a delay) leaves it locked. Whichever way it closes, the outfit bar starts again at 0.
// It lives in the game scene and is rebuilt with it, so its first-enable steps run once per
// showing. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "foundation/records/Unlocks.h"
#include "screens/UIPanel.h"
#include "screens/WatchAdButton.h"

class UIUnlockCharacter : public UIPanel {
public:
    static constexpr std::string_view kPlacement = "ad_rewarded_unlock_outfit";
    static constexpr std::string_view kBuiltInOrder = "5,2,1,6,3,7,4,0";
    static constexpr float kHideDelay = 2.5f;  // unscaled seconds after the advert

    // ---- set in the scene ----
    engine::Ref<engine::SkinnedMeshRenderer> rend;  // the preview character's body
    engine::Ref<WatchAdButton> button;
    engine::Ref<engine::GameObject> loseIt;  // carries a UIFadeAnim and a CanvasGroup
    engine::Ref<engine::Animator> popupAnim;
    engine::Ref<engine::Transform> characterSpot;  // the animated preview character stands under it
    engine::Ref<engine::Image> portrait;  // a flat picture of the outfit in its colour; may be absent
    engine::Ref<engine::Text> outfitName;  // the outfit's name; may be absent
    ENGINE_FIELDS_BASE(UIPanel, rend, button, loseIt, popupAnim, characterSpot, portrait, outfitName)

    // Run once as the popup hides (the game controller's: show the level-complete screen).
    std::function<void()> onHide;

    // Where a walk of the ring of outfits ends.
    struct Pick {
        Unlocks::Outfit outfit;  // the offered outfit (the last candidate when every one is owned)
        int nextIndex;           // the stored start of the next walk
        bool exhausted;          // 1000 steps without a locked outfit
    };
    // From entry `index` (clamped into the list as the walk's end mark), visits the order as a
    // ring and stops at the first outfit not owned; with every other one owned it ends on the entry
    // before `index` without testing it. `order` must not be empty.
    static Pick WalkRing(const std::vector<int>& order, int index, const std::function<bool(Unlocks::Outfit)>& owned);
    // The remote outfit_unlock_order as outfit ids; the built-in order, with one logged error,
    // when the text is empty or holds a piece that is not a number.
    static std::vector<int> ReadOrder(std::string_view text);
    // The remote outfit_unlock_order text, or the built-in order when that does not read: what
    // the popup offers from, for the "every reward owned" question (Unlocks::IsAllOutfitsUnlocked).
    static std::string RewardOrderText();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // The advert was watched to the end: owns and wears the outfit, hides 2.5 s later.
    void Unlock();
    // The lose-it button: hides; the outfit stays locked.
    void OnLoseIt();
    // The outfit bar back to 0, onHide, the scene's restart (flushing the store), then the hide.
    void Hide() override;

    Unlocks::Outfit Reward() const { return reward_; }

private:
    void FindLocked();

    Unlocks::Outfit reward_ = Unlocks::Outfit::Default;
    engine::Ref<engine::Animator> characterAnim_;
    engine::Tween hideCall_;
    bool hiding_ = false;
};

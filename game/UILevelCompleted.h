#pragma once
// The reward screen after a won level (panel LevelComplete). The level handler shows it and then
// calls SetLevel, which picks the buttons: an ordinary level has a continue button; a boss level a
// claim-x5 advert button and a decline that fades in late. When the screen first starts it pays
// the cash for the level's kills (credited to the store at once; the count-up only shows it),
// shows the kill cards and raises the outfit bar (stored before its animation, so leaving early
// keeps it); a full bar hides this screen for the outfit-unlock popup. Every way out reloads the
// game scene, saving first.
//
// Kill values: a Default enemy is worth element `variant` of enemy_value_default (10 past its
// end), a Boss enemy_value_boss plus the base's boss-cash bonus, Rare and Drone enemies 10. A
// malformed enemy_value_default is read as "5,10,15" (one warning per text), a non-numeric
// enemy_value_boss as 0.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/EnemyCategory.h"
#include "game/UIKills.h"
#include "game/UIWorldProgress.h"
#include "screens/UIPanel.h"
#include "screens/anim/UIElement.h"

class Level;

class UILevelCompleted : public UIPanel {
public:
    engine::Ref<engine::Text> lvlText;
    engine::Ref<engine::Text> enemieskilled;
    engine::Ref<engine::Text> reward;
    engine::Ref<UIWorldProgress> progres;
    engine::Ref<UIKills> kills;
    engine::Ref<engine::RectTransform> _fill;
    engine::Ref<engine::Text> _percentage;
    engine::Ref<engine::GameObject> claim;
    engine::Ref<UIFadeAnim> noThanks;
    engine::Ref<engine::GameObject> bossReward;
    engine::Ref<engine::GameObject> claimx5Btn;  // with a Button and a UIScaleAnim
    engine::Ref<engine::GameObject> unlock;
    ENGINE_FIELDS_BASE(UIPanel, lvlText, enemieskilled, reward, progres, kills, _fill, _percentage, claim,
                            noThanks, bossReward, claimx5Btn, unlock)

    std::vector<engine::Tween> tweens;
    engine::Ref<Level> _level;
    engine::Ref<engine::RectTransform> _fillParent;
    int _reward = 0;
    bool _allUnlocked = false;

    // What the kill cash adds up to.
    struct KillReward {
        int cash = 0;
        int kills = 0;
    };
    static KillReward CountReward(const std::vector<KillLine>& kills, const std::vector<int>& defaultValues,
                                  int bossValue);
    // enemy_value_default as integers; a malformed text gives 5, 10, 15 and one warning per text.
    static std::vector<int> DefaultValues(std::string_view text);
    // enemy_value_boss as an integer (0 when it is not one) plus `bonus`.
    static int BossValue(std::string_view text, int bonus);
    // The outfit bar's next value from `from`: 100 from the critical amount on, else from plus a
    // uniform integer in [min, max], clamped to 0..100.
    static int NextUnlockProgress(int from);

    void SetLevel(Level* won);
    void OnClaim();
    void OnNoThanks();
    void OnGoToNextLevel();
    // The claim-x5 button: the rewarded advert, whose reward is OnClaimX5.
    void OnClaimX5Pressed();
    void OnClaimX5();
    void UpdateWorldProgress();
    // Kept for scripts that tap anywhere: as OnClaim.
    void Claim() { OnClaim(); }

    void Start() override;
    void OnDestroy() override;

    static void ResetStatics();

private:
    bool IsBossLevel() const;
    void SetTotalKills();
    void UpdateMoney(int to, int from);
    void ShowUnlockProgress();
    void Progress(int from, int to);
    void SetFillWidth(float percent);
    void CheckUnlock();
    void RewardX5();
};

#pragma once
// The right-hand panel of the gun collection screen: a preview character in the worn outfit
// holding the selected gun, the gun's name and stats (damage, magazine, bullets per shot, fire
// type) and the skin switcher, two buttons and a numbered label that step through the skins the
// player owns for the gun. The screen tells it what to show (UpdateForData) and stores the skin.
//
// The skin list is the collection record's own list for a gun that has one, with skin 0 put in
// front of it when absent, so the record lists skin 0 from then on (kept on purpose).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/records/WeaponsData.h"

class UICustomizePreview : public engine::Component {
public:
    engine::Ref<engine::Text> gunName, damageLabel, ammoLabel, multiplierLabel;
    engine::Ref<engine::Transform> multiplierParent;
    engine::Ref<engine::GameObject> player;  // animator below, a Weapons gun set, an AddonManager, a "Cube"
    engine::Ref<engine::Transform> statsBox;
    engine::Ref<engine::GameObject> fireTypeSingle, fireTypeBurst, fireTypeAuto;
    engine::Ref<engine::Button> changeSkinLeftButton, changeSkinRightButton;
    engine::Ref<engine::Text> skinName;
    engine::Ref<engine::Image> damageBar, ammoBar;  // optional: the value against the catalogue's largest
    ENGINE_FIELDS(gunName, damageLabel, ammoLabel, multiplierLabel, multiplierParent, player, statsBox,
                  fireTypeSingle, fireTypeBurst, fireTypeAuto, changeSkinLeftButton, changeSkinRightButton, skinName,
                  damageBar, ammoBar)

    const WeaponsData::WeaponData* current = nullptr;
    const WeaponsData::WeaponData* currentShownStats = nullptr;
    const WeaponsData::WeaponData* currentShownGun = nullptr;
    std::vector<int> skins;
    int currentSkinIndex = -1;
    int currentSkin = 0;
    engine::Sequence statsSwapSeq, gunSwapSeq;
    engine::Vector3 statsBoxStartPosition{0, 0, 0};
    bool initialsTaken = false;

    void OnEnable() override;

    void UpdateForData(const WeaponsData::WeaponData* data, bool with_animation);
    void ChangeSkin(int by);
    void UpdateGunPreview();
    int GetSkinId() const { return currentSkin; }
    const WeaponsData::WeaponData* GetWeaponData() const { return current; }

    void UpdateVariation();
    void UpdateStats();
    void PlayStatsSwitchAnim();
    void ConfirmStatsSwitch();
    void PlayCharacterGunSwitchAnim();
    void ConfirmGunSwitch();
    void SetChangeSkinButtonsEnabled(bool e);

    // "SKIN {0}" through the localised "skin_n".
    static std::string SkinText(int number);
};

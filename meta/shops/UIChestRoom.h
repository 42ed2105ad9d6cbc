#pragma once
// The case shop (panel ChestRoom, 7) of a level's shop stop: three suitcases, the first opened for
// free and each further one for a rewarded advert. Two hold money and one the best prize (a gun, an
// outfit or a large sum), shown above them; which tier the n-th opening gets follows the order
// drawn as the screen opens, whichever suitcase is tapped.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "foundation/records/Unlocks.h"
#include "foundation/records/WeaponTypes.h"
#include "meta/shops/UISuitcase.h"
#include "screens/UIPanel.h"

class UIChestRoom : public UIPanel {
public:
    static inline engine::Event<> OnCaseOpened;

    engine::Ref<UISuitcase> suitcase;  // the template (an inactive suitcase of the screen)
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> moneyReward, gunReward, outfitReward;  // the best prize's faces
    engine::Ref<engine::GameObject> noThanks;
    ENGINE_FIELDS_BASE(UIPanel, suitcase, parent, moneyReward, gunReward, outfitReward, noThanks)

    std::vector<engine::Ref<UISuitcase>> _suitcases;
    WeaponType _bestReward = WeaponType(0);
    std::optional<Unlocks::Outfit> _outfitReward;
    int _opened = 0;
    int _patternIndex = 0;
    int _bestAmount = 0;
    std::string ad;

    void Show() override;
    void Hide() override;
    void SetBestAmount();
    void SetBestReward();
    void OnClick(UISuitcase& s);
    void OnReward(UISuitcase& s);
    void ToggleTimerCheck();
    std::string GetAdId() const;
    void CheckAd();
};

#pragma once
// The secret shop (panel SecretShop, 21) of a secret mission: three suitcases of gems, the first
// free and each further one for an advert; opening the screen also pays the mission's dice and
// puzzle pieces. UIBonusShop (panel BonusShop, 25) is the bonus levels' variant with three
// balloons of dice, hammers and keys.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "meta/shops/UISuitcase.h"
#include "screens/UIPanel.h"

class UISecretShop : public UIPanel {
public:
    engine::Ref<UISuitcase> suitcase;  // the template (an inactive container of the screen)
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> noThanks;
    ENGINE_FIELDS_BASE(UIPanel, suitcase, parent, noThanks)

    std::vector<engine::Ref<UISuitcase>> _suitcases;
    int _opened = 0;
    int _patternIndex = 0;
    std::string ad;
    std::array<int, 3> _rewards{};
    int _bestAmount = 0;
    int _gemsObtained = 0;

    void Show() override;
    void Hide() override;
    void Init();
    void GiveDice();
    void OnClick(UISuitcase& s);
    void ToggleTimerCheck();
    void CheckAd();

    virtual void CalculatePattern();
    virtual void Setup();
    virtual void GenerateRewards();
    virtual void LogHide();
    virtual std::string GetAdId() const;
    virtual void OnReward(UISuitcase& s);

protected:
    // Steps shared by every opening: the rise, the count, the leave label, the readiness check.
    void AfterReward();
};

class UIBonusShop : public UISecretShop {
public:
    void CalculatePattern() override;
    void Setup() override;
    void GenerateRewards() override;
    void LogHide() override {}
    std::string GetAdId() const override;
    void OnReward(UISuitcase& s) override;
};
